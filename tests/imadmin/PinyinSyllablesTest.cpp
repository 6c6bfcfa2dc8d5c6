#include "imadmin/PinyinSyllables.h"

#include "platform/core/Gb18030.h"
#include "platform/core/HanInitials.h"

#include <unicode/utf8.h>

#include <gtest/gtest.h>

namespace qzv {
namespace {

TEST(PinyinSyllablesTest, EdgeCodesOfBothLevels) {
  struct Case {
    int code;
    const char* syllable;
  } cases[] = {
      {1601, "A"},   {1602, "A"},  {1603, "AI"}, {1615, "AI"},  {1616, "AN"},   {1624, "AN"},  {1625, "ANG"},
      {1627, "ANG"}, {1628, "AO"}, {1636, "AO"}, {1637, "BA"},  {1654, "BA"},   {5582, "ZUO"}, {5589, "ZUO"},
      {5601, "CHU"}, {5602, ""},   {5603, "WU"}, {5604, "GAI"}, {5605, "NIAN"}, {8794, "ZHA"}, {1600, ""},
      {101, ""},     {994, ""},    {5590, ""},   {5594, ""},    {5600, ""},     {5695, ""},    {5700, ""},
      {8795, ""},    {9494, ""},   {0, ""},      {-1, ""},
      {1695, ""},    {1699, ""},  // past a row's last column, inside the run 1690-1712
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(PinyinSyllables::forGb2312Code(c.code), c.syllable);
  }
}

// Every GB2312 character with a syllable begins with the letter that the
// first-letter table gives it, so pinyin and section letters agree.
TEST(PinyinSyllablesTest, AgreesWithTheFirstLetterTable) {
  int checked = 0;
  for (int row = 16; row <= 87; ++row)
    for (int column = 1; column <= 94; ++column) {
      int code = row * 100 + column;
      std::string_view syllable = PinyinSyllables::forGb2312Code(code);
      if (syllable.empty()) continue;
      SCOPED_TRACE(code);
      ASSERT_TRUE(syllable.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string_view::npos);
      std::string character = fromGb18030(std::string{static_cast<char>(row + 0xA0), static_cast<char>(column + 0xA0)});
      int32_t offset = 0;
      UChar32 codePoint = 0;
      U8_NEXT(character.data(), offset, static_cast<int32_t>(character.size()), codePoint);
      ASSERT_GE(codePoint, 0);
      if (codePoint < static_cast<UChar32>(kFirstHanInitialCodePoint) ||
          codePoint > static_cast<UChar32>(kLastHanInitialCodePoint))
        continue;
      EXPECT_EQ(hanInitial(static_cast<char32_t>(codePoint)), static_cast<char>(syllable[0] - 'A' + 'a'));
      ++checked;
    }
  // All of level 1 (3755) and all of level 2 but 丌 lie in the table's range.
  EXPECT_EQ(checked, 3755 + 3007);
}

}  // namespace
}  // namespace qzv
