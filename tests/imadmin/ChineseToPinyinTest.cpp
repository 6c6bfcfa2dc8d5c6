#include "imadmin/ChineseToPinyin.h"

#include "platform/core/Gb18030.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <gtest/gtest.h>

#include <memory>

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

// The pinyin of one character as the Unicode library romanizes it, or ""
// when it gives no plain Latin reading.
std::string icuSyllable(const icu::Transliterator& romanizer, const std::string& character) {
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(character);
  romanizer.transliterate(text);
  std::string out;
  text.toUTF8String(out);
  return out.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos ? out : "";
}

TEST(ChineseToPinyinTest, TheTablesAgreeWithTheUnicodeLibraryOnASample) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> romanizer(
      icu::Transliterator::createInstance("Han-Latin; Latin-ASCII; Upper", UTRANS_FORWARD, status));
  ASSERT_TRUE(U_SUCCESS(status));
  // Level 1: characters with a single reading, spread over the rows.
  for (const char* character : {"啊", "爱", "八", "菜", "东", "饿", "发", "高", "好", "机", "开", "来", "马", "你", "欧",
                                "怕", "去", "人", "三", "他", "我", "小", "一", "在", "座"}) {
    SCOPED_TRACE(character);
    EXPECT_EQ(ChineseToPinyin::pinyinFromChineseString(character), icuSyllable(*romanizer, character));
  }
  // Level 2: every 11th code of each row.
  for (int row = 56; row <= 87; ++row)
    for (int column = 1; column <= 94; column += 11) {
      const std::string character =
          fromGb18030(std::string{static_cast<char>(row + 0xA0), static_cast<char>(column + 0xA0)});
      const std::string expected = icuSyllable(*romanizer, character);
      if (expected.empty()) continue;
      SCOPED_TRACE(row * 100 + column);
      EXPECT_EQ(ChineseToPinyin::pinyinFromChineseString(character), expected);
    }
}

}  // namespace
}  // namespace qzv
