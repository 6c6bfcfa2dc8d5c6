#include "common/TextWeight.h"

#include <gtest/gtest.h>

#include <string>

namespace qzv {
namespace {

TEST(TextWeightTest, EachUtf16UnitWeighsItsNonZeroBytes) {
  const std::pair<std::string, int> cases[] = {
      {"", 0},
      {"a", 1},
      {"abcd", 4},
      {"中", 2},         // U+4E2D
      {"一", 1},         // U+4E00
      {"中文", 4},
      {"一二", 3},
      {"A1_", 3},
      {"a中一", 4},
      {"é", 1},          // U+00E9
      {"ā", 2},          // U+0101
      {"Ā", 1},          // U+0100
      {"😀", 3},         // D83D DE00
      {std::string("a\0b", 3), 2},
  };
  for (const auto& [text, weight] : cases) {
    EXPECT_EQ(convertToInt(text), weight) << text;
  }
}

}  // namespace
}  // namespace qzv
