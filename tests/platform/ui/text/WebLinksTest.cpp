/*
 * Checks which web addresses are found in a text and where, with ranges as start and length in
 * UTF-16 units.
 */
#include "platform/ui/text/WebLinks.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

struct LinkCase {
  const char* text;
  std::vector<TextLink> links;
};

// An emoji takes two units, so the address after two characters and an emoji starts at 4. Full
// stops, commas and closing brackets after an address stay outside its range.
TEST(WebLinksTest, FindsHttpAndHttpsAddressesWithUtf16Ranges) {
  const LinkCase cases[] = {
      {"no links here", {}},
      {"http://a.cn", {{{0, 11}, "http://a.cn"}}},
      {"看看http://a.cn/x?y=1&z=2吧", {{{2, 21}, "http://a.cn/x?y=1&z=2"}}},
      {"HTTPS://Shop.example/Item", {{{0, 25}, "HTTPS://Shop.example/Item"}}},
      {"见 https://a.cn/p. 和 http://b.cn,", {{{2, 14}, "https://a.cn/p"}, {{20, 11}, "http://b.cn"}}},
      {"(http://a.cn/x)", {{{1, 13}, "http://a.cn/x"}}},
      {"表情😀http://a.cn", {{{4, 11}, "http://a.cn"}}},
      {"ftp://a.cn mailto:x@y.cn javascript:alert(1)", {}},
      {"http:// alone", {}},
      {"xhttp://a.cn", {}},
  };
  for (const LinkCase& c : cases) {
    EXPECT_EQ(WebLinks::find(c.text), c.links) << c.text;
  }
}

}  // namespace
}  // namespace qzv
