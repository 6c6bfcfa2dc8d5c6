// The server settings: when the XMPP server is used, where plain
// authentication is allowed, and which file-share addresses are taken.
#include "platform/core/BuildSettings.h"
#include "platform/im/xmpp/XmppLink.h"
#include "platform/im/xmpp/XmppSettings.h"

#include <gtest/gtest.h>
#include <strophe.h>

namespace qzv {
namespace {

TEST(XmppSettings, PlainAuthenticationAndAConnectionWithoutTlsOnlyToThisMachine) {
  struct Case {
    const char* host;
    bool loopback;
  };
  for (const Case& c : {Case{"127.0.0.1", true}, Case{"127.8.9.10", true}, Case{"::1", true}, Case{"localhost", true},
                        Case{"10.0.0.1", false}, Case{"128.0.0.1", false}, Case{"im.example.com", false},
                        Case{"localhost.example.com", false}}) {
    XmppSettings settings;
    settings.host = c.host;
    EXPECT_EQ(settings.isLoopback(), c.loopback) << c.host;
    // The flag is one bit of a mask, so it is picked out before the comparison. The check works
    // both ways: a remote host without the flag fails, and so does a loopback host with it.
    const bool tlsRequired = (XmppLink::connectionFlags(settings) & XMPP_CONN_FLAG_MANDATORY_TLS) != 0;
    EXPECT_EQ(tlsRequired, !c.loopback) << c.host;
  }
}

TEST(XmppSettings, FilesTravelUnderTlsBeyondThisMachine) {
  struct Case {
    const char* address;
    bool allowed;
  };
  for (const Case& c : {Case{"https://files.example.com/share/", true}, Case{"https://127.0.0.1:5281/", true},
                        Case{"http://127.0.0.1:5280/file_share/", true}, Case{"http://localhost/", true},
                        Case{"http://[::1]:5280/", true}, Case{"http://files.example.com/share/", false},
                        Case{"http://10.0.0.1:5280/", false}, Case{"http://localhost.example.com/", false},
                        Case{"http://127.0.0.1@files.example.com/", false}, Case{"https://user@files.example.com/", false},
                        Case{"http://[::1/", false}, Case{"http:///", false}, Case{"ftp://127.0.0.1/", false},
                        Case{"", false}}) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(isAllowedShareAddress(c.address), c.allowed);
    auto read = XmppSettings::fromSettings(BuildSettings(Json{{"im_xmpp_host", "im.example.com"},
                                                              {"im_xmpp_files", c.address}}));
    ASSERT_TRUE(read.has_value());
    // A refused address does not void the settings: they are still read, with shareUrl left empty.
    EXPECT_EQ(read->shareUrl.empty(), !c.allowed);
  }
}

TEST(XmppSettings, ReadFromTheBuildSettings) {
  EXPECT_FALSE(XmppSettings::fromSettings(BuildSettings(Json::object())).has_value());
  // 99999 is above 65535, the highest TCP port, and 52x has a letter after its digits. Either one
  // leaves the whole result empty.
  EXPECT_FALSE(XmppSettings::fromSettings(BuildSettings(Json{{"im_xmpp_host", "h"}, {"im_xmpp_port", "99999"}})));
  EXPECT_FALSE(XmppSettings::fromSettings(BuildSettings(Json{{"im_xmpp_host", "h"}, {"im_xmpp_port", "52x"}})));

  auto read = XmppSettings::fromSettings(BuildSettings(Json{{"im_xmpp_host", "127.0.0.1"},
                                                            {"im_xmpp_port", 5300},
                                                            {"im_xmpp_domain", "qzv.local"},
                                                            {"im_xmpp_files", "http://127.0.0.1:5280/file_share"}}));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->port, 5300);
  EXPECT_EQ(read->domain, "qzv.local");
  EXPECT_EQ(read->share(), "share.qzv.local");
  // The address was given without a final slash; reading it adds one.
  EXPECT_EQ(read->shareUrl, "http://127.0.0.1:5280/file_share/");

  // Files come only from a web address.
  auto local = XmppSettings::fromSettings(BuildSettings(Json{{"im_xmpp_host", "h"}, {"im_xmpp_files", "file:///etc/"}}));
  ASSERT_TRUE(local.has_value());
  EXPECT_EQ(local->shareUrl, "");
  // With no im_xmpp_domain given, the domain falls back to the host.
  EXPECT_EQ(local->domain, "h");
}

}  // namespace
}  // namespace qzv
