/*
 * Checks text helpers: lengths and cuts counted in UTF-16 code units, where an emoji takes two,
 * then Unicode trimming and ASCII-only lower-casing.
 */
#include "platform/core/Utf16.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

TEST(Utf16Test, CountsAndCutsByCodeUnits) {
  EXPECT_EQ(utf16Length("abc"), 3u);
  EXPECT_EQ(utf16Length("中文"), 2u);
  EXPECT_EQ(utf16Length("😀"), 2u);
  EXPECT_EQ(utf16Prefix("中文abc", 3), "中文a");
  EXPECT_EQ(utf16Prefix("a😀b", 2), "a");  // never half a pair
  EXPECT_EQ(utf16Prefix("ab", 9), "ab");
  // Dropping one unit would leave a lone high surrogate, so the whole emoji goes.
  EXPECT_EQ(utf16DropLast("ab😀", 1), "ab");
  EXPECT_EQ(utf16DropLast("ab😀", 2), "ab");
  EXPECT_EQ(utf16DropLast("ab", 5), "");
  EXPECT_EQ(fromUtf16(toUtf16("混合 text")), "混合 text");
}

TEST(Utf16Test, TrimsWhitespaceOfAnyKind) {
  EXPECT_EQ(trimWhitespace("  \n\t你好 world \r\n"), "你好 world");
  EXPECT_EQ(trimWhitespace("\u3000全角\u3000"), "全角");
  EXPECT_EQ(trimWhitespace("   "), "");
  EXPECT_EQ(asciiLower("ABC中D"), "abc中d");
}

}  // namespace
}  // namespace qzv
