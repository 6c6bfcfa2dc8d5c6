/*
 * Checks that IndexCollation has 27 section titles and files a text by its first character alone:
 * Latin letters in either case, Chinese characters by their Mandarin initial, the rest under "#".
 */
#include "platform/ui/table/IndexCollation.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

TEST(IndexCollationTest, TitlesAreTheLettersThenTheOtherSection) {
  const std::vector<std::string>& titles = IndexCollation::sectionTitles();
  ASSERT_EQ(titles.size(), 27u);
  EXPECT_EQ(titles.front(), "A");
  EXPECT_EQ(titles[25], "Z");
  EXPECT_EQ(titles[IndexCollation::kOtherSection], "#");
}

TEST(IndexCollationTest, FilesATextByItsFirstCharacter) {
  // In the last row the literal is split because the hex escape would otherwise take the "a" as
  // another digit; that lone byte isn't valid UTF-8.
  struct Case {
    const char* text;
    const char* title;
  } cases[] = {
      {"alice", "A"},
      {"Bob", "B"},
      {"ZHANG", "Z"},
      {"zoe", "Z"},  // Latin letters, either case
      {"张三", "Z"},
      {"王", "W"},
      {"李a1", "L"},
      {"欧阳", "O"},
      {"一", "Y"},  // Mandarin initials
      {"123", "#"},
      {"", "#"},
      {"é", "#"},
      {"_x", "#"},
      {"한", "#"},
      {"😀", "#"},
      {"，张", "#"},
      {"\xFF"
       "a",
       "#"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IndexCollation::sectionTitles()[IndexCollation::sectionForString(c.text)], c.title);
  }
}

}  // namespace
}  // namespace qzv
