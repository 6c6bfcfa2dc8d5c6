/*
 * Checks the lookup from a Han character to the first letter of its reading, and the index letter
 * a text is filed under. hanInitial gives a lower-case letter or nothing, while indexLetter always
 * gives a result, with '#' for whatever has no letter.
 */
#include "platform/core/HanInitials.h"

#include "platform/core/Utf16.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

// 0x4DFF and 0x9FA6 lie just outside the two ends of the table, so a bound that is off by one
// shows here.
TEST(HanInitialsTest, KnownCharactersAndTheEdgesOfTheRange) {
  struct Case {
    char32_t codePoint;
    std::optional<char> initial;
  } cases[] = {
      {U'一', 'y'},           {U'丁', 'd'},           {U'丂', 'k'},         {U'七', 'q'},
      {U'万', 'w'},           {U'不', 'b'},           {U'王', 'w'},         {U'张', 'z'},
      {U'李', 'l'},           {U'陈', 'c'},           {U'欧', 'o'},         {U'阿', 'a'},
      {0x9FA5, 'y'},  // the last code point of the table
      {0x9FA6, std::nullopt}, {0x4DFF, std::nullopt}, {U'A', std::nullopt}, {0x20000, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.codePoint));
    EXPECT_EQ(hanInitial(c.codePoint), c.initial);
  }
}

// Pinyin has no syllable beginning with these letters, so one of them would point to a wrong table
// entry. Both ends of the range are included.
TEST(HanInitialsTest, NoReadingBeginsWithIUOrV) {
  for (char32_t c = kFirstHanInitialCodePoint; c <= kLastHanInitialCodePoint; ++c) {
    std::optional<char> initial = hanInitial(c);
    if (!initial) continue;
    EXPECT_TRUE(*initial != 'i' && *initial != 'u' && *initial != 'v') << std::hex << static_cast<unsigned>(c);
  }
}

TEST(HanInitialsTest, IndexLetterOfTheFirstCharacter) {
  struct Case {
    const char* text;
    char letter;
  } cases[] = {
      {"b", 'B'},
      {"Bob", 'B'},
      {"zhang", 'Z'},
      {"王", 'W'},
      {"张三", 'Z'},
      {"龥", 'Y'},
      {"1", '#'},
      {"é", '#'},
      {"", '#'},
      {"_a", '#'},
      {"한", '#'},
      {"😀", '#'},
      {"\xFF"
       "a",
       '#'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(indexLetter(c.text), c.letter);
  }
  // A Han character just past the table is filed under '#', like other scripts.
  EXPECT_EQ(indexLetter(fromUtf16(u"\u9FA6")), '#');
}

}  // namespace
}  // namespace qzv
