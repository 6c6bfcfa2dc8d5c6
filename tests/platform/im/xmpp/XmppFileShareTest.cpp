// Which file addresses the client takes from the server's file share.
#include "platform/im/xmpp/XmppFileShare.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

TEST(XmppFileShare, TakesOnlyAddressesOfItsOwnShare) {
  XmppFileShare share("http://127.0.0.1:5280/file_share/", std::chrono::seconds(1));
  struct Case {
    const char* url;
    std::optional<std::string> id;
  };
  // The id is the single path segment between the share's base and the closing "/file", so the
  // first row gives "4f2c-9a1b". The other rows spoil one thing at a time: the host, a climb
  // through "..", a second segment, the last name, an empty id, and no address at all.
  for (const Case& c : {
           Case{"http://127.0.0.1:5280/file_share/4f2c-9a1b/file", "4f2c-9a1b"},
           Case{"http://evil.example/file_share/4f2c-9a1b/file", std::nullopt},
           Case{"http://127.0.0.1:5280/file_share/../../etc/file", std::nullopt},
           Case{"http://127.0.0.1:5280/file_share/a/b/file", std::nullopt},
           Case{"http://127.0.0.1:5280/file_share/4f2c/other", std::nullopt},
           Case{"http://127.0.0.1:5280/file_share//file", std::nullopt},
           Case{"", std::nullopt},
       })
    EXPECT_EQ(share.fileIdOf(c.url), c.id) << c.url;
}

TEST(XmppFileShare, RefusesAnIdThatIsNoTokenBeforeAnyTransfer) {
  XmppFileShare share("http://127.0.0.1:1/file_share/", std::chrono::seconds(1));
  // The code invalidInput tells a refused id from a transfer that was tried and failed.
  auto error = share.get("../secret", std::filesystem::temp_directory_path() / "never-written");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, ImErrorCode::invalidInput);
}

TEST(XmppFileShare, MovesNoFileOverPlainHttpBeyondThisMachine) {
  const auto nowhere = std::filesystem::temp_directory_path() / "never-written";
  // The server's slot names where the file goes up.
  XmppFileShare local("http://127.0.0.1:1/file_share/", std::chrono::seconds(1));
  // The share's own base is on this machine here, so it is the slot's host that must cause the
  // refusal.
  auto put = local.put("http://files.example.com/file_share/slot/file", {}, nowhere);
  ASSERT_TRUE(put.has_value());
  EXPECT_EQ(put->code, ImErrorCode::invalidInput);
  XmppFileShare remote("http://files.example.com/file_share/", std::chrono::seconds(1));
  auto get = remote.get("slot", nowhere);
  ASSERT_TRUE(get.has_value());
  EXPECT_EQ(get->code, ImErrorCode::invalidInput);
  // Both calls were given this path, so a file left there by any earlier run would fail the test
  // too.
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

}  // namespace
}  // namespace qzv
