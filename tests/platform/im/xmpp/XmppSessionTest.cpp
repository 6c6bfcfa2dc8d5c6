// Signing in at a real server: registration, a wrong password, a second
// sign-in of one account, links of one process signing in at once, and
// stanzas from the server that do not read.
#include "platform/im/xmpp/XmppLink.h"
#include "tests/platform/im/xmpp/XmppTestBed.h"

#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <thread>
#include <vector>

namespace qzv::test {
namespace {

TEST(XmppSession, AWrongPasswordOrAnUnknownAccountIsRefused) {
  XmppTestBed bed;
  struct Case {
    const char* name;
    const char* password;
  };
  for (const Case& c : {Case{"alice", "not-her-password"}, Case{"nobody", "whatever"}}) {
    auto& client = bed.client("alice");
    auto outcome = client.im->login(ImUserName(c.name), c.password);
    ASSERT_FALSE(outcome.ok()) << c.name;
    EXPECT_EQ(outcome.error().code, ImErrorCode::wrongCredentials) << c.name;
    EXPECT_FALSE(client.im->loginInfo().has_value());
  }
  // The refusals left nothing behind: the right password still works.
  EXPECT_TRUE(bed.client("alice").im->login(ImUserName("alice"), XmppTestBed::password("alice")).ok());
}

TEST(XmppSession, AnAccountIsRegisteredWithItsPasswordAndALineBreakInItIsRefused) {
  XmppTestBed bed;
  // Spaces and quotes reach the server as typed.
  ASSERT_TRUE(bed.server().addAccount("erin", "two words 'and' \"quotes\""));
  EXPECT_TRUE(bed.client("erin").im->login(ImUserName("erin"), "two words 'and' \"quotes\"").ok());
  // A line break would end the password early: nothing is registered.
  EXPECT_FALSE(bed.server().addAccount("frank", "first\nsecond"));
  EXPECT_FALSE(bed.server().addAccount("frank", ""));
  auto outcome = bed.client("frank").im->login(ImUserName("frank"), "first");
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.error().code, ImErrorCode::wrongCredentials);
}

TEST(XmppSession, NoServerIsATransferFailure) {
  XmppTestBed bed;
  bed.server().stop();
  auto outcome = bed.client("alice").im->login(ImUserName("alice"), XmppTestBed::password("alice"));
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.error().code, ImErrorCode::transferFailed);
}

TEST(XmppSession, ASecondSignInOfTheAccountReportsTheOtherDeviceToTheFirst) {
  XmppTestBed bed;
  auto& first = bed.signedIn("alice");
  first.events.clear();
  // Another machine's client of the same account.
  auto& second = bed.client("alice on another device");
  ASSERT_TRUE(second.im->login(ImUserName("alice"), XmppTestBed::password("alice")).ok());
  ASSERT_TRUE(bed.waitFor([&] { return first.events.saw("otherDevice"); }));
  EXPECT_FALSE(first.im->loginInfo().has_value());
  // The replaced client does not fight back: the second stays signed in.
  EXPECT_TRUE(second.im->loginInfo().has_value());
  EXPECT_FALSE(second.events.saw("otherDevice"));
}

// As after a server's restart, when every link of the process reconnects on
// the same schedule: each sign-in must be taken, none refused as a wrong password.
TEST(XmppSession, LinksOfOneProcessSigningInAtTheSameMomentAreAllTaken) {
  XmppTestBed bed;
  const std::vector<std::string> names = {"alice", "bob", "carol", "dave"};
  for (int round = 0; round < 5; ++round) {
    std::vector<std::unique_ptr<XmppLink>> links;
    for (const auto& name : names)
      links.push_back(std::make_unique<XmppLink>(bed.server().settings(), name + "@qzv.test",
                                                 XmppTestBed::password(name), XmppLink::Events{}));
    std::vector<ImFailure> outcomes(links.size());
    std::latch together(static_cast<std::ptrdiff_t>(links.size()));
    std::vector<std::thread> openers;
    for (std::size_t i = 0; i < links.size(); ++i)
      openers.emplace_back([&, i] {
        together.arrive_and_wait();
        outcomes[i] = links[i]->open();
      });
    for (auto& opener : openers) opener.join();
    for (std::size_t i = 0; i < links.size(); ++i)
      EXPECT_FALSE(outcomes[i].has_value()) << names[i] << " in round " << round << ": "
                                             << (outcomes[i] ? outcomes[i]->description : "");
  }
}

TEST(XmppSession, StanzasThatDoNotReadAreDroppedAndTheConnectionStays) {
  XmppTestBed bed;
  auto& bob = bed.signedIn("bob");
  XmppLink carol(bed.server().settings(), "carol@qzv.test", XmppTestBed::password("carol"), {});
  ASSERT_EQ(carol.open(), std::nullopt);
  const char* broken[] = {
      "<message type='chat' to='bob@qzv.test' id='m1'><body>x</body><payload xmlns='urn:qzv:im:payload'>{not json"
      "</payload></message>",
      "<message type='chat' to='bob@qzv.test' id='m2'><body>x</body><payload xmlns='urn:qzv:im:payload'>"
      "{\"type\":1,\"text\":\"ok\"}</payload><ext xmlns='urn:qzv:im:ext'>[1,2]</ext></message>",
      "<message type='chat' to='bob@qzv.test' id='m3'><payload xmlns='urn:qzv:im:payload'>{\"type\":9}</payload>"
      "</message>",
      "<message type='chat' to='bob@qzv.test' id='bad id!'><body>an id that is no token</body></message>",
      "<message type='chat' to='bob@qzv.test' id='m5'/>",
  };
  for (const char* stanza : broken) ASSERT_TRUE(carol.send(stanza));
  ASSERT_TRUE(carol.send("<message type='chat' to='bob@qzv.test' id='m6'><body>plain text</body></message>"));
  ASSERT_TRUE(bed.waitFor([&] { return !bob.events.received.empty(); }));
  ASSERT_EQ(bob.events.received.size(), 1u);
  EXPECT_EQ(bob.events.received.front()->id.text(), "m6");
  EXPECT_EQ(bob.events.received.front()->body().text, "plain text");
  EXPECT_EQ(bob.events.received.front()->from, ImUserName("carol"));
  EXPECT_EQ(bob.im->connectionState(), ImConnectionState::connected);
}

}  // namespace
}  // namespace qzv::test
