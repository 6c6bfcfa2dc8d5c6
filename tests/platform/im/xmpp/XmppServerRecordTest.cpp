// What the server keeps decides over what a sender writes: a message's time,
// who may mark it read, which ids are one message, and the read state a new
// install finds. Messages of a sender that the client does not write come
// from a plain connection of that account (XmppLink).
#include "platform/im/xmpp/XmppLink.h"
#include "tests/platform/im/xmpp/XmppTestBed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

namespace qzv::test {
namespace {

// Most tests here pair a full client with carol or bob on a plain connection, which can write
// stanzas the client would not. The constants name a conversation by its partner, as seen from the
// client whose store is read.
const ImConversationId withAlice = ImConversationId::withUser(ImUserName("alice"));
const ImConversationId withBob = ImConversationId::withUser(ImUserName("bob"));
const ImConversationId withCarol = ImConversationId::withUser(ImUserName("carol"));
constexpr std::int64_t latest = std::numeric_limits<std::int64_t>::max();

// Milliseconds since the epoch, the unit of the message timestamps it is compared with.
std::int64_t wallClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::vector<ImMessagePtr> stored(XmppTestBed::Client& c, const ImConversationId& id) {
  auto messages = c.im->loadMessagesBefore(id, 100, latest);
  EXPECT_TRUE(messages.ok());
  return messages ? messages.value() : std::vector<ImMessagePtr>{};
}

// Comparing the texts as one list checks order, number and content together.
std::vector<std::string> textsOf(const std::vector<ImMessagePtr>& messages) {
  std::vector<std::string> texts;
  for (const auto& message : messages) texts.push_back(message->body().text);
  return texts;
}

// A chat message as another client writes it, with its own delay stamp when given.
std::string chat(const std::string& to, const std::string& id, const std::string& text,
                 const std::string& delay = "") {
  // The values go into the XML as they are, so callers pass text without characters that would
  // need escaping.
  std::string xml = "<message type='chat' to='" + to + "@qzv.test' id='" + id + "'><body>" + text + "</body>";
  // This stamp is the sender's own claim about the time, unlike a delay that a server adds.
  if (!delay.empty()) xml += "<delay xmlns='urn:xmpp:delay' stamp='" + delay + "'/>";
  // The hint asks the server to keep the message in its archive, where a new install looks for it.
  return xml + "<store xmlns='urn:xmpp:hints'/></message>";
}

// Builds a read marker for a message of the given id. With id x7 the stanza itself is mk-x7 and
// its displayed element names x7, so the marker never shares an id with the message it marks.
std::string marker(const std::string& to, const std::string& id) {
  return "<message type='chat' to='" + to + "@qzv.test' id='mk-" + id +
         "'><displayed xmlns='urn:xmpp:chat-markers:0' id='" + id + "'/></message>";
}

// Members are destroyed in reverse order, so the plain connections close before the test bed that
// holds their server. Keep bed declared above links_.
class XmppServerRecord : public ::testing::Test {
 protected:
  // A plain connection of `name`, signed in.
  XmppLink& link(const std::string& name) {
    // Held by pointer, so a reference returned earlier stays valid when a second link makes the
    // vector grow. The empty Events means that the test hears nothing of what this account
    // receives and must watch the other client.
    links_.push_back(std::make_unique<XmppLink>(bed.server().settings(), name + "@qzv.test",
                                                XmppTestBed::password(name), XmppLink::Events{}));
    EXPECT_EQ(links_.back()->open(), std::nullopt);
    return *links_.back();
  }

  XmppTestBed bed;

 private:
  std::vector<std::unique_ptr<XmppLink>> links_;
};

TEST_F(XmppServerRecord, ASenderWhoseClockRunsAheadDatesNothingLiveOrFromTheArchive) {
  auto& bob = bed.signedIn("bob");
  XmppLink& carol = link("carol");
  // The archive stamps to the second.
  const std::int64_t before = wallClockMs() / 1000 * 1000;
  // Sent first but dated 2099. If the stamp counted, this message would sort behind the reply and
  // stay the latest of the conversation for decades.
  ASSERT_TRUE(carol.send(chat("bob", "ahead", "来自2099", "2099-01-01T00:00:00Z")));
  ASSERT_TRUE(carol.send(chat("bob", "reply", "后来的")));
  ASSERT_TRUE(bed.waitFor([&] { return bob.events.received.size() == 2; }));
  // Run once on the live client and once on the new install, so both ways in must give the same
  // order. A failed ASSERT leaves only this lambda, not the test.
  auto check = [&](XmppTestBed::Client& client) {
    auto kept = stored(client, withCarol);
    ASSERT_EQ(textsOf(kept), (std::vector<std::string>{"来自2099", "后来的"}));
    // The lower bound was cut to a full second: 1700000123456 becomes 1700000123000. An archive
    // stamp from that same second is therefore not too early.
    EXPECT_GE(kept[0]->timestamp, before);
    // Equal times are allowed, since two messages of one second can carry the same archive stamp.
    EXPECT_LE(kept[0]->timestamp, kept[1]->timestamp);
    EXPECT_LE(kept[1]->timestamp, wallClockMs());
    // The conversation's latest message is checked apart from the list, because a wrong date could
    // also show up there.
    auto conversation = client.im->openConversation(withCarol);
    ASSERT_TRUE(conversation.ok());
    ASSERT_TRUE(conversation.value().latestMessage);
    EXPECT_EQ(conversation.value().latestMessage->body().text, "后来的");
  };
  {
    SCOPED_TRACE("live");
    check(bob);
  }
  ASSERT_TRUE(bob.im->logoff(false) == std::nullopt);
  auto& fresh = bed.reinstall("bob");
  ASSERT_TRUE(fresh.im->login(ImUserName("bob"), XmppTestBed::password("bob")).ok());
  ASSERT_TRUE(bed.waitFor([&] { return fresh.events.saw("didReceiveOffline"); }));
  SCOPED_TRACE("from the archive");
  check(fresh);
}

TEST_F(XmppServerRecord, OnlyTheConversationsOtherMemberMarksAMessageRead) {
  auto& alice = bed.signedIn("alice");
  auto& bob = bed.signedIn("bob");
  auto sent = alice.im->sendMessage(withBob, ImMessageBody::makeText("给bob的"), Json());
  ASSERT_TRUE(sent.ok());
  ASSERT_TRUE(bed.waitFor([&] { return bob.events.received.size() == 1; }));
  XmppLink& carol = link("carol");
  // The marker names a real message of alice's, but one written to bob. The id matches, so only
  // the marker's sender can tell that it does not count.
  ASSERT_TRUE(carol.send(marker("alice", sent.value()->id.text())));
  // One sender's stanzas keep their order: with this message in, carol's marker was handled.
  ASSERT_TRUE(carol.send(chat("alice", "after-marker", "之后")));
  ASSERT_TRUE(bed.waitFor([&] { return alice.events.received.size() == 1; }));
  EXPECT_TRUE(alice.events.receipts.empty());
  EXPECT_FALSE(stored(alice, withBob).front()->isReadAcked);

  bob.im->sendReadAck(bob.events.received.front());
  ASSERT_TRUE(bed.waitFor([&] { return !alice.events.receipts.empty(); }));
  // Exactly one, so carol's marker has not turned into a receipt later either.
  ASSERT_EQ(alice.events.receipts.size(), 1u);
  EXPECT_EQ(alice.events.receipts.front().reader, ImUserName("bob"));
  EXPECT_TRUE(stored(alice, withBob).front()->isReadAcked);
}

TEST_F(XmppServerRecord, AnotherSendersMessageThatReusesAnIdIsKeptAndAcknowledgedToItsOwnSender) {
  auto& alice = bed.signedIn("alice");
  XmppLink& bob = link("bob");
  XmppLink& carol = link("carol");
  // Five stanzas follow in all, and four messages are awaited: carol's reuse of the id is a
  // message of its own, while bob's second use of it is a repeat.
  ASSERT_TRUE(bob.send(chat("alice", "same-id", "bob说")));
  ASSERT_TRUE(bed.waitFor([&] { return alice.events.received.size() == 1; }));
  ASSERT_TRUE(carol.send(chat("alice", "same-id", "carol说")));
  ASSERT_TRUE(bob.send(chat("alice", "same-id", "bob又说")));  // the same message of bob again
  ASSERT_TRUE(carol.send(chat("alice", "carol-last", "carol最后")));
  ASSERT_TRUE(bob.send(chat("alice", "bob-last", "bob最后")));
  // Each sender's stanzas keep their order: with both last ones in, everything was handled.
  ASSERT_TRUE(bed.waitFor([&] { return alice.events.received.size() == 4; }));
  // The first text of bob stays and the repeat neither replaces it nor adds to it.
  EXPECT_EQ(textsOf(stored(alice, withBob)), (std::vector<std::string>{"bob说", "bob最后"}));
  EXPECT_EQ(textsOf(stored(alice, withCarol)), (std::vector<std::string>{"carol说", "carol最后"}));

  // Reading carol's message acknowledges it to carol and marks only hers.
  ImMessagePtr ofCarol = stored(alice, withCarol).front();
  // Two stored messages share this id, so the acknowledgement must go by conversation as well as
  // by id.
  alice.im->sendReadAck(ofCarol);
  ASSERT_TRUE(bed.waitFor([&] { return stored(alice, withCarol).front()->isReadAcked; }));
  EXPECT_FALSE(stored(alice, withBob).front()->isReadAcked);
}

TEST_F(XmppServerRecord, ANewInstallFindsUnreadOnlyWhatWasNeverRead) {
  auto& alice = bed.signedIn("alice");
  auto& bob = bed.signedIn("bob");
  // A failed ASSERT inside the lambda ends only the lambda; the waits on the message count then
  // stop the test.
  auto sendThree = [&](const std::string& words) {
    for (int i = 1; i <= 3; ++i)
      ASSERT_TRUE(alice.im->sendMessage(withBob, ImMessageBody::makeText(words + std::to_string(i)), Json()).ok());
  };
  sendThree("读过");
  ASSERT_TRUE(bed.waitFor([&] { return bob.events.received.size() == 3; }));
  // The acknowledgement tells alice, while the call after the loop marks the conversation as read
  // on bob's side.
  for (const auto& message : bob.events.received) bob.im->sendReadAck(message);
  ASSERT_EQ(bob.im->markAllMessagesAsRead(withAlice), std::nullopt);
  // Alice's three receipts show that the server has handled the markers before the unread batch is
  // written.
  ASSERT_TRUE(bed.waitFor([&] { return alice.events.receipts.size() == 3; }));
  sendThree("没读");
  ASSERT_TRUE(bed.waitFor([&] { return bob.events.received.size() == 6; }));
  ASSERT_EQ(bob.im->openConversation(withAlice).value().unreadCount, 3u);
  ASSERT_TRUE(bob.im->logoff(false) == std::nullopt);

  auto& fresh = bed.reinstall("bob");
  ASSERT_TRUE(fresh.im->login(ImUserName("bob"), XmppTestBed::password("bob")).ok());
  ASSERT_TRUE(bed.waitFor([&] { return fresh.events.saw("didReceiveOffline"); }));
  auto history = stored(fresh, withAlice);
  ASSERT_EQ(history.size(), 6u);
  for (std::size_t i = 0; i < history.size(); ++i) {
    SCOPED_TRACE(history[i]->body().text);
    // The first three were read and the last three not, so index 2 must be marked and index 3 must
    // not.
    EXPECT_EQ(history[i]->isRead, i < 3);
    EXPECT_EQ(history[i]->isReadAcked, i < 3);
  }
  // The conversation keeps its own count, which must agree with the flags of the single messages.
  EXPECT_EQ(fresh.im->openConversation(withAlice).value().unreadCount, 3u);
}

}  // namespace
}  // namespace qzv::test
