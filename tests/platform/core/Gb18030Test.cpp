#include "platform/core/Gb18030.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

std::string bytes(std::initializer_list<unsigned char> values) { return std::string(values.begin(), values.end()); }

TEST(Gb18030Test, RoundTripsTextOfEveryWidth) {
  for (const char* text :
       {"", "abc 123", "中华人民共和国", "张，三", "Zhang三李a1", "€", "한국어", "😀𠀀", "混合 text 😀"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(fromGb18030(toGb18030(text)), text);
  }
}

// GB2312 characters keep their two-byte form: row = first byte − 0xA0,
// column = second byte − 0xA0.
TEST(Gb18030Test, Gb2312CharactersTakeTheirRowAndColumn) {
  struct Case {
    const char* character;
    int rowColumn;
  } cases[] = {
      {"啊", 1601},                // first level-1 character
      {"阿", 1602}, {"座", 5589},  // last level-1 character
      {"亍", 5601},                // first level-2 character
      {"齄", 8794},                // last level-2 character
      {"，", 312},                 // full-width comma, a symbol row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    std::string encoded = toGb18030(c.character);
    ASSERT_EQ(encoded.size(), 2u);
    int row = static_cast<unsigned char>(encoded[0]) - 0xA0, column = static_cast<unsigned char>(encoded[1]) - 0xA0;
    EXPECT_EQ(row * 100 + column, c.rowColumn);
    EXPECT_EQ(fromGb18030(encoded), c.character);
  }
}

TEST(Gb18030Test, AsciiStaysOneByteAndOtherScriptsTakeFourBytes) {
  EXPECT_EQ(toGb18030("a`~"), "a`~");
  for (const char* text : {"한", "😀", "ß"}) {
    SCOPED_TRACE(text);
    std::string encoded = toGb18030(text);
    ASSERT_EQ(encoded.size(), 4u);
    EXPECT_GE(static_cast<unsigned char>(encoded[1]), 0x30);
    EXPECT_LE(static_cast<unsigned char>(encoded[1]), 0x39);
  }
}

TEST(Gb18030Test, MalformedInputBecomesTheReplacementCharacter) {
  EXPECT_EQ(fromGb18030(bytes({0xB0})), "\uFFFD");              // a lead byte without its trail
  EXPECT_EQ(fromGb18030(bytes({'a', 0xFF, 'b'})), "a\uFFFDb");  // never a lead byte
  EXPECT_EQ(fromGb18030(toGb18030("x\xC3")), "x\uFFFD");        // cut UTF-8
}

}  // namespace
}  // namespace qzv
