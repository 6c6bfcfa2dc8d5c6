/*
 * Pins the exact output of percentEscape() and of encodeFields(), which joins escaped keys and
 * values with = and &.
 */
#include "platform/net/UrlEncoding.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

TEST(UrlEncodingTest, EscapesEverythingOutsideTheUnreservedSetFromUtf8) {
  struct Case {
    const char* value;
    const char* escaped;
  };
  // Escaping goes byte by byte: 小 is three bytes in UTF-8 and becomes %E5%B0%8F. A space becomes
  // %20, not a plus.
  for (const Case& row : std::vector<Case>{
           {"abcXYZ019-._~", "abcXYZ019-._~"},
           {"!*'();:@&=+$,/?%#[]", "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"},
           {"a b", "a%20b"},
           {"iVBOR+/w==", "iVBOR%2B%2Fw%3D%3D"},
           {"小青", "%E5%B0%8F%E9%9D%92"},
           {"\"<>\\^`{|}\n", "%22%3C%3E%5C%5E%60%7B%7C%7D%0A"},
           {"", ""},
       }) {
    EXPECT_EQ(percentEscape(row.value), row.escaped) << row.value;
  }
}

TEST(UrlEncodingTest, FieldsKeepTheirOrderAndEscapeEachKeyAndValue) {
  EXPECT_EQ(encodeFields({{"sign", "AB12"}, {"method", "qzv.user.login.get"}, {"psw", "a&b=c"}, {"empty", ""}}),
            "sign=AB12&method=qzv.user.login.get&psw=a%26b%3Dc&empty=");
  EXPECT_EQ(encodeFields({}), "");
  // The length is given because a string built from the bare literal would end at the zero byte.
  EXPECT_EQ(percentEscape(std::string("a\0b", 3)), "a%00b");
}

}  // namespace
}  // namespace qzv
