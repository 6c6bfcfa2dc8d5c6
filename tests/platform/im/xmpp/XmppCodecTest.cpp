// The message stanza as it is written and read: what survives the trip, and
// what a reader refuses.
#include "platform/im/xmpp/XmppMessageCodec.h"

#include <gtest/gtest.h>
#include <strophe.h>

namespace qzv::xmppcodec {
namespace {

class XmppCodec : public ::testing::Test {
 protected:
  // Null arguments select the library's default memory functions and logger. The context must
  // outlive the stanzas made from it, so it is freed with the fixture.
  XmppCodec() : ctx_(xmpp_ctx_new(nullptr, nullptr)) {}
  ~XmppCodec() override { xmpp_ctx_free(ctx_); }

  // The stanza as a receiver sees it: the server stamps the sender.
  std::optional<Json> read(const std::string& xml, const std::string& from) {
    // Gives null for text that is not well-formed XML, which then reads as no message.
    xmpp_stanza_t* stanza = xmpp_stanza_new_from_string(ctx_, xml.c_str());
    if (!stanza) return std::nullopt;
    xmpp_stanza_set_attribute(stanza, "from", from.c_str());
    // The own domain and the server's time in ms, which the tests below expect as the timestamp
    // 1000.
    auto wire = wireMessage(stanza, "qzv.test", 1000);
    // The stanza made from the string belongs to this function; the Json returned does not depend
    // on it.
    xmpp_stanza_release(stanza);
    return wire;
  }

  xmpp_ctx_t* ctx_;
};

TEST_F(XmppCodec, AWrittenMessageReadsBackWithItsBodyAndExtension) {
  // Characters that XML reserves, in the extension and in the address, show that the writer
  // escapes them and the reader restores them.
  Json ext = {{"nickname", "<&>'\""}, {"list", {1, 2, 3}}};
  Json body = {{"type", 4}, {"latitude", 31.5}, {"longitude", 121.25}, {"address", "a&b"}};
  auto wire = read(chatStanza("bob@qzv.test", Json{{"id", "m-1"}, {"body", body}, {"ext", ext}}),
                   "alice@qzv.test/qzv");
  ASSERT_TRUE(wire.has_value());
  EXPECT_EQ(textAt(*wire, "id"), "m-1");
  EXPECT_EQ(textAt(*wire, "from"), "alice");
  EXPECT_EQ(textAt(*wire, "to"), "bob");
  EXPECT_EQ((*wire)["body"], body);
  EXPECT_EQ((*wire)["ext"], ext);
  EXPECT_EQ((*wire)["timestamp"], 1000);
}

TEST_F(XmppCodec, TheSenderIsTheStampedAddressOfTheOwnDomainOnly) {
  std::string stanza = chatStanza("bob@qzv.test", Json{{"id", "m2"}, {"body", {{"type", 1}, {"text", "hi"}}}});
  struct Case {
    const char* from;
    bool accepted;
  };
  // One stanza, stamped four ways: a foreign domain, an address without a user and an empty one
  // are refused.
  for (const Case& c : {Case{"alice@qzv.test/x", true}, Case{"alice@evil.example/x", false}, Case{"qzv.test", false},
                        Case{"", false}}) {
    auto wire = read(stanza, c.from);
    EXPECT_EQ(wire.has_value(), c.accepted) << c.from;
    if (wire) {
      EXPECT_EQ(textAt(*wire, "from"), "alice");
    }
  }
}

TEST_F(XmppCodec, TheServersTimeDatesAMessageWhateverDelayTheSenderWrote) {
  // read() gives the server's time as 1000 ms.
  for (const char* delay : {"2099-01-01T00:00:00Z", "2026-12-19T11:20:27.5Z", "1970-01-01T00:00:00Z", "garbage"}) {
    auto wire = read(std::string("<message type='chat' to='bob@qzv.test' id='m3'><body>later</body>"
                                 "<delay xmlns='urn:xmpp:delay' stamp='") + delay + "'/></message>",
                     "alice@qzv.test/qzv");
    ASSERT_TRUE(wire.has_value()) << delay;
    EXPECT_EQ((*wire)["timestamp"], 1000) << delay;
  }
  // The same claim made in the message's own Json: this number is the start of 2099 in ms, and it
  // is ignored as well.
  Json ahead{{"id", "m4"}, {"body", {{"type", 1}, {"text", "hi"}}}, {"timestamp", 4070908800000LL}};
  auto wire = read(chatStanza("bob@qzv.test", ahead), "alice@qzv.test/qzv");
  ASSERT_TRUE(wire.has_value());
  EXPECT_EQ((*wire)["timestamp"], 1000);
}

TEST(XmppStamp, ReadsTheTimesOfTheServer) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> ms;
  };
  // Fractions count to the millisecond: .25 gives 250, and .123456 gives 123. A time without the
  // closing Z is refused rather than taken as UTC.
  for (const Case& c : {Case{"1970-01-01T00:00:00Z", 0}, Case{"1970-01-01T00:00:01.25Z", 1250},
                        Case{"2026-12-19T11:20:27.123456Z", 1797679227123LL}, Case{"2026-12-19T11:20:27", std::nullopt},
                        Case{"yesterday", std::nullopt}, Case{"", std::nullopt}})
    EXPECT_EQ(parseStamp(c.text), c.ms) << c.text;
}

}  // namespace
}  // namespace qzv::xmppcodec
