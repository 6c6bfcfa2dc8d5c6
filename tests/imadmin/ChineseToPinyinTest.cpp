#include "imadmin/ChineseToPinyin.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

TEST(ChineseToPinyinTest, WholePinyinOfChineseLatinAndMixedText) {
  struct Case {
    const char* text;
    const char* pinyin;
  } cases[] = {
      {"中国", "ZHONGGUO"},
      {"李a1", "LIA1"},
      {"abc", "ABC"},
      {"Zhang三", "ZHANGSAN"},
      {"123", "123"},
      {"王小明", "WANGXIAOMING"},
      {"刘德华", "LIUDEHUA"},
      {"绿女", "LUNU"},  // ü is written U
      {"略", "LUE"},
      {"曾", "ZENG"},                     // filed by GB2312 under its surname reading
      {"啊阿座", "AAZUO"},                // the first two and the last level-1 code
      {"亍兀丐廿齄", "CHUWUGAINIANZHA"},  // level 2, first entries and the last
      {"丌", ""},                         // 5602: no entry
      {"张，三", "ZHANGSAN"},             // the symbol rows add nothing
      {"é€", ""},                         // GB2312 symbol rows too
      {"`{|}~\x7F", "@[\\]^_"},           // 0x60–0x7F shift down by 0x20
      {"a b\tc", "A B\tC"},
      {"한😀", ""},  // outside GB2312: the empty text, not none
      {"王😀五", "WANGWU"},
      {"犇", ""},  // a GBK character outside GB2312
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ChineseToPinyin::pinyinFromChineseString(c.text), std::optional<std::string>(c.pinyin));
  }
}

TEST(ChineseToPinyinTest, TheEmptyTextHasNoPinyin) {
  EXPECT_EQ(ChineseToPinyin::pinyinFromChineseString(""), std::nullopt);
}

TEST(ChineseToPinyinTest, SortSectionTitleOfTheFirstCharacter) {
  struct Case {
    const char* text;
    char title;
  } cases[] = {
      {"b", 'B'},      {"Bob", 'B'}, {"王", 'W'}, {"张三", 'Z'}, {"七", 'Q'}, {"丂", 'K'},
      {"\u9FA5", 'Y'},  // the last code point of the table
      {"\u9FA6", '#'}, {"1", '#'},   {"é", '#'},  {"", '#'},     {"😀", '#'},  {"，", '#'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ChineseToPinyin::sortSectionTitle(c.text), c.title);
  }
}

}  // namespace
}  // namespace qzv
