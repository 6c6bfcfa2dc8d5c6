// Avatars that messages carry from an earlier run's loopback server show
// from this run's server; every other address shows as it came.
#include "chat/ChatAvatarAddress.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

TEST(ChatAvatarAddressTest, OnlyTheLoopbackServersOwnAddressesFollowTheServer) {
  const std::string server = "http://127.0.0.1:51234";
  struct Case {
    const char* what;
    const char* address;
    std::string shown;
  };
  const Case cases[] = {
      {"an earlier run's port", "http://127.0.0.1:43001/images/man.png", server + "/images/man.png"},
      {"this run's port", "http://127.0.0.1:51234/uploads/1.jpg", server + "/uploads/1.jpg"},
      {"a bare path", "/images/woman.png", server + "/images/woman.png"},
      {"another host", "https://cdn.example/a.png", "https://cdn.example/a.png"},
      {"loopback without a port", "http://127.0.0.1/a.png", "http://127.0.0.1/a.png"},
      {"a host that only starts like loopback", "http://127.0.0.1:80x/a.png", "http://127.0.0.1:80x/a.png"},
      {"no path after the port", "http://127.0.0.1:43001", "http://127.0.0.1:43001"},
      {"a scheme-relative address", "//cdn.example/a.png", "//cdn.example/a.png"},
      {"no address", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ChatAvatarAddress::shown(c.address, server), c.shown) << c.what;
  // The setting's last slash is dropped before joining, else the result would read 51234//a.png.
  EXPECT_EQ(ChatAvatarAddress::shown("http://127.0.0.1:43001/a.png", server + "/"), server + "/a.png")
      << "a server setting that ends in a slash";
}

// The first two addresses are of the kinds the test above rewrites; with a server that is not on
// loopback even they must stay.
TEST(ChatAvatarAddressTest, AServerElsewhereLeavesEveryAddressAsItCame) {
  for (const char* address : {"http://127.0.0.1:43001/a.png", "/images/man.png", "https://cdn.example/a.png"})
    EXPECT_EQ(ChatAvatarAddress::shown(address, "https://api.example"), address);
}

}  // namespace
}  // namespace qzv::test
