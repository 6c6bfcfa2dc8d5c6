// Two clients talking through a real server: messages with their extensions,
// read receipts, messages kept for a signed-out member, the archive after a
// new install, the sender's identity, and a server that stops and comes back.
#include "platform/store/Files.h"
#include "tests/platform/im/xmpp/XmppTestBed.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace qzv::test {
namespace {

// Each side names the chat by its partner, so the tests read alice's copy through withBob and
// bob's copy through withAlice. Swapping the two asks a client for a conversation with its own
// account.
const ImConversationId withAlice = ImConversationId::withUser(ImUserName("alice"));
const ImConversationId withBob = ImConversationId::withUser(ImUserName("bob"));
// The largest possible timestamp, so a load of what came before it starts from the newest message,
// whatever clock dated it.
constexpr std::int64_t latest = std::numeric_limits<std::int64_t>::max();

// Reads up to 100 messages, and the tests index the result oldest first. A failed load gives an
// empty list but is still recorded by the EXPECT, so one failed read during a waitFor poll fails
// the test even when a later poll succeeds.
std::vector<ImMessagePtr> stored(XmppTestBed::Client& c, const ImConversationId& id) {
  auto messages = c.im->loadMessagesBefore(id, 100, latest);
  EXPECT_TRUE(messages.ok());
  return messages ? messages.value() : std::vector<ImMessagePtr>{};
}

// Returns as soon as the client has taken the message; callers wait for events to learn what
// became of it. It uses EXPECT because gtest's fatal assertions need a function returning void, so
// a refused message comes back as null.
ImMessagePtr send(XmppTestBed::Client& c, const ImConversationId& to, ImMessageBody body, Json ext) {
  auto sent = c.im->sendMessage(to, std::move(body), std::move(ext));
  EXPECT_TRUE(sent.ok()) << (sent ? "" : sent.error().description);
  return sent ? sent.value() : nullptr;
}

TEST(XmppMessaging, TextAndLocationTravelBothWaysWithTheirExtensions) {
  XmppTestBed bed;
  auto& alice = bed.signedIn("alice");
  auto& bob = bed.signedIn("bob");
  // Nested objects and non-ASCII text, with the price as a string. The received extension is
  // compared as a whole, so a lost key or a price turned into a number fails the test.
  Json card = {{"nickname", "阿丽"}, {"goods", {{"id", "42"}, {"price", "19.90"}}}};
  // The text carries the characters XML treats specially. Escaping that is left out, or undone
  // once too seldom, would show in the comparison with the received text.
  send(alice, withBob, ImMessageBody::makeText("你好 <b>&'\""), card);
  send(bob, withAlice, ImMessageBody::makeLocation(31.2304, 121.4737, "上海 人民广场"), Json{{"kind", "place"}});
  // Both directions must have arrived before front() is taken below, since front() on an empty
  // list is undefined.
  ASSERT_TRUE(bed.waitFor([&] { return !bob.events.received.empty() && !alice.events.received.empty(); }));

  const ImMessagePtr& text = bob.events.received.front();
  EXPECT_EQ(text->from, ImUserName("alice"));
  EXPECT_EQ(text->conversation, withAlice);
  EXPECT_EQ(text->body().type, ImBodyType::text);
  EXPECT_EQ(text->body().text, "你好 <b>&'\"");
  EXPECT_EQ(text->ext(), card);

  const ImMessagePtr& place = alice.events.received.front();
  EXPECT_EQ(place->from, ImUserName("bob"));
  EXPECT_EQ(place->body().type, ImBodyType::location);
  EXPECT_DOUBLE_EQ(place->body().coordinate.latitude, 31.2304);
  EXPECT_DOUBLE_EQ(place->body().coordinate.longitude, 121.4737);
  EXPECT_EQ(place->body().address, "上海 人民广场");
  EXPECT_EQ(place->ext(), (Json{{"kind", "place"}}));
  // Each store holds two messages: the one its owner wrote and the one received, both filed under
  // the same partner.
  ASSERT_EQ(stored(bob, withAlice).size(), 2u);
  ASSERT_EQ(stored(alice, withBob).size(), 2u);
}

TEST(XmppMessaging, AReadMessageSendsItsReceiptToTheSender) {
  XmppTestBed bed;
  auto& alice = bed.signedIn("alice");
  auto& bob = bed.signedIn("bob");
  ImMessagePtr sent = send(alice, withBob, ImMessageBody::makeText("读了吗"), Json());
  ASSERT_TRUE(bed.waitFor([&] { return !bob.events.received.empty(); }));
  bob.im->sendReadAck(bob.events.received.front());
  ASSERT_TRUE(bed.waitFor([&] { return !alice.events.receipts.empty(); }));
  // The receipt points back by message id, so the id alice got when sending must be the one bob's
  // copy carries.
  EXPECT_EQ(alice.events.receipts.front().messageId, sent->id);
  EXPECT_EQ(alice.events.receipts.front().reader, ImUserName("bob"));
  // The event alone is not enough: the flag must also be on the copy that a later load returns.
  EXPECT_TRUE(stored(alice, withBob).front()->isReadAcked);
}

TEST(XmppMessaging, AMessageToASignedOutMemberArrivesAtTheNextSignIn) {
  XmppTestBed bed;
  auto& alice = bed.signedIn("alice");
  ImMessagePtr sent = send(alice, withBob, ImMessageBody::makeText("等你上线"), Json{{"order", "7"}});
  // The event only tells that the client has sent the message. The sign-off after it is what shows
  // that nothing is left waiting on alice's side.
  ASSERT_TRUE(bed.waitFor([&] { return alice.events.saw("sent"); }));
  // The outbox empties once the server confirms it holds the message.
  ASSERT_TRUE(alice.im->logoff(false) == std::nullopt);

  // Bob signs in for the first time here, after alice has left, so the message can only come from
  // the server.
  auto& bob = bed.signedIn("bob");
  // Messages kept during an absence are collected in the offline list, apart from the live ones in
  // received.
  ASSERT_TRUE(bed.waitFor([&] { return bob.events.saw("didReceiveOffline"); }));
  ASSERT_EQ(bob.events.offline.size(), 1u);
  EXPECT_EQ(bob.events.offline.front()->id, sent->id);
  EXPECT_EQ(bob.events.offline.front()->ext(), (Json{{"order", "7"}}));
  EXPECT_EQ(bob.events.offline.front()->from, ImUserName("alice"));
}

TEST(XmppMessaging, ANewInstallGetsItsHistoryBackFromTheArchive) {
  XmppTestBed bed;
  auto& alice = bed.signedIn("alice");
  auto& bob = bed.signedIn("bob");
  send(alice, withBob, ImMessageBody::makeText("第一句"), Json());
  // Waiting for each message before the next is written fixes their order, which the checks on
  // history[0] and history[1] depend on.
  ASSERT_TRUE(bed.waitFor([&] { return bob.events.received.size() == 1; }));
  send(bob, withAlice, ImMessageBody::makeText("第二句"), Json{{"n", 2}});
  ASSERT_TRUE(bed.waitFor([&] { return alice.events.received.size() == 1; }));
  ASSERT_TRUE(bob.im->logoff(false) == std::nullopt);

  auto& fresh = bed.reinstall("bob");
  ASSERT_TRUE(fresh.im->login(ImUserName("bob"), XmppTestBed::password("bob")).ok());
  ASSERT_TRUE(bed.waitFor([&] { return fresh.events.saw("didReceiveOffline"); }));
  auto history = stored(fresh, withAlice);
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0]->from, ImUserName("alice"));
  EXPECT_EQ(history[0]->body().text, "第一句");
  EXPECT_EQ(history[1]->from, ImUserName("bob"));
  EXPECT_EQ(history[1]->body().text, "第二句");
  EXPECT_EQ(history[1]->ext(), (Json{{"n", 2}}));
  // Bob wrote this one himself, so it must come back as read although nobody sent a receipt for
  // it.
  EXPECT_TRUE(history[1]->isRead);
}

TEST(XmppMessaging, AStoreStartedCleanAfterDamageGetsItsHistoryBackFromTheArchive) {
  XmppTestBed bed;
  auto& alice = bed.signedIn("alice");
  auto& bob = bed.signedIn("bob");
  send(alice, withBob, ImMessageBody::makeText("第一句"), Json());
  ASSERT_TRUE(bed.waitFor([&] { return bob.events.received.size() == 1; }));
  // The path is taken from the first run and used after the restart, so both runs have to keep
  // bob's account in the same folder.
  const std::filesystem::path file = bob.im->accountFolder(ImUserName("bob")) / ImStore::databaseName;
  ASSERT_TRUE(bob.im->logoff(false) == std::nullopt);

  auto& next = bed.restart("bob");
  // 8192 times the letter x is no usable database. The write falls between the sign-off and the
  // next login, so it hits no store in use and the login is what meets the damage.
  ASSERT_FALSE(writeFileAtomically(file, std::string(8192, 'x')));
  ASSERT_TRUE(next.im->login(ImUserName("bob"), XmppTestBed::password("bob")).ok());
  ASSERT_TRUE(bed.waitFor([&] { return next.events.saw("didReceiveOffline"); }));
  auto history = stored(next, withAlice);
  // The only copy on disk was overwritten, so this one message must have come back from the
  // server.
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0]->body().text, "第一句");
}

TEST(XmppMessaging, AnExtensionNamingAnotherSenderIsFiledUnderTheRealSender) {
  XmppTestBed bed;
  auto& alice = bed.signedIn("alice");
  auto& bob = bed.signedIn("bob");
  // The extension names carol under three keys while the stanza comes from alice's account. The
  // extension is the sender's free text and must not decide the sender or the conversation.
  send(alice, withBob, ImMessageBody::makeText("我是carol"),
       Json{{"from", "carol"}, {"hxid", "carol"}, {"username", "carol"}});
  ASSERT_TRUE(bed.waitFor([&] { return !bob.events.received.empty(); }));
  EXPECT_EQ(bob.events.received.front()->from, ImUserName("alice"));
  EXPECT_EQ(bob.events.received.front()->conversation, withAlice);
  // Checking the message alone would miss an extra, perhaps empty, conversation opened for carol.
  for (const auto& conversation : bob.im->conversations())
    EXPECT_NE(conversation.id, ImConversationId::withUser(ImUserName("carol")));
}

TEST(XmppMessaging, AMessageTheServerCannotDeliverTurnsFailedAndOneToASignedOutMemberDoesNot) {
  XmppTestBed bed;
  auto& alice = bed.signedIn("alice");
  auto& bob = bed.signedIn("bob");
  // This block is what later makes bob's message to alice bounce, while carol and nobody test the
  // other two outcomes.
  ASSERT_EQ(alice.im->blockBuddy(ImUserName("bob")), std::nullopt);
  auto to = [](const char* name) { return ImConversationId::withUser(ImUserName(name)); };
  // Carol's message goes out before the one to nobody. The wait below relies on that order to rule
  // out a bounce for carol that is merely late.
  ImMessagePtr toCarol = send(alice, to("carol"), ImMessageBody::makeText("hi"), Json());
  ImMessagePtr toNobody = send(alice, to("nobody"), ImMessageBody::makeText("hi"), Json());
  // The server answers alice's stream in order: with the bounce for nobody back,
  // her block is in place and a bounce for carol would have come too.
  ASSERT_TRUE(bed.waitFor([&] { return alice.events.saw("failed:" + toNobody->id.text()); }));
  ImMessagePtr toAlice = send(bob, withAlice, ImMessageBody::makeText("hi"), Json());
  ASSERT_TRUE(bed.waitFor([&] { return bob.events.saw("failed:" + toAlice->id.text()); }));
  // One row for each message: who sent it, to whom, and whether it must fail. The stored state and
  // the event are then checked against the same flag.
  struct Case {
    XmppTestBed::Client* sender;
    const char* to;
    ImMessagePtr message;
    bool fails;
  };
  for (const Case& c : {Case{&alice, "carol", toCarol, false}, Case{&alice, "nobody", toNobody, true},
                        Case{&bob, "alice", toAlice, true}}) {
    SCOPED_TRACE(c.to);
    auto kept = stored(*c.sender, to(c.to));
    ASSERT_EQ(kept.size(), 1u);
    // Carol never signs in during this test, yet her message ends as delivered. The state
    // therefore does not say that her client has it, only that no failure came back.
    EXPECT_EQ(kept[0]->deliveryState, c.fails ? ImDeliveryState::failed : ImDeliveryState::delivered);
    // The event is looked up by message id, so alice's failure for nobody cannot be taken for one
    // about carol.
    EXPECT_EQ(c.sender->events.saw("failed:" + c.message->id.text()), c.fails);
  }
  ASSERT_TRUE(bob.events.sendErrors.back().has_value());
  // Alice has an account and is signed in, but her block reaches bob under the code for a missing
  // user.
  EXPECT_EQ(bob.events.sendErrors.back()->code, ImErrorCode::noSuchUser);
  // A bounce to bob does not by itself prove that alice was spared the message, so her side is
  // checked too.
  EXPECT_TRUE(alice.events.received.empty());
}

TEST(XmppMessaging, MessagesWrittenWhileTheServerIsDownArriveOnceAfterItReturns) {
  XmppTestBed bed;
  auto& alice = bed.signedIn("alice");
  auto& bob = bed.signedIn("bob");
  send(alice, withBob, ImMessageBody::makeText("之前"), Json());
  ASSERT_TRUE(bed.waitFor([&] { return bob.events.received.size() == 1; }));

  // Cleared so that the checks below see only events of the outage. Otherwise the message sent
  // before it would count towards the two awaited in sent.
  alice.events.clear();
  bob.events.clear();
  bed.server().stop();
  auto both = [&](ImConnectionState state) {
    return alice.im->connectionState() == state && bob.im->connectionState() == state;
  };
  // Both clients must have noticed the loss before anything is written; otherwise the messages
  // might still go out over a connection that looks open.
  ASSERT_TRUE(bed.waitFor([&] { return both(ImConnectionState::disconnected); }));
  EXPECT_TRUE(alice.events.saw("disconnected"));
  ImMessagePtr first = send(alice, withBob, ImMessageBody::makeText("断线中一"), Json{{"i", 1}});
  ImMessagePtr second = send(alice, withBob, ImMessageBody::makeText("断线中二"), Json{{"i", 2}});
  // The server is down, so sent here means that the client has accepted the messages for later,
  // not that the server holds them.
  ASSERT_TRUE(bed.waitFor([&] { return alice.events.sent.size() == 2; }));

  ASSERT_TRUE(bed.server().start()) << bed.server().problem();
  ASSERT_TRUE(bed.waitFor([&] { return both(ImConnectionState::connected); }));
  EXPECT_TRUE(alice.events.saw("connected"));
  // Three are the message from before the outage and the two written during it. A duplicate kept
  // in the store would make four and the wait would run out.
  ASSERT_TRUE(bed.waitFor([&] { return stored(bob, withAlice).size() == 3; }));
  // The messages came live or from the archive; each is kept once.
  std::map<std::string, Json> kept;
  // Keyed by id, so a repeated message would fall onto the same entry and leave fewer than three.
  for (const auto& message : stored(bob, withAlice)) kept[message->id.text()] = message->ext();
  EXPECT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[first->id.text()], (Json{{"i", 1}}));
  EXPECT_EQ(kept[second->id.text()], (Json{{"i", 2}}));
}

}  // namespace
}  // namespace qzv::test

namespace qzv::test {
namespace {

ImVoice recordVoice(XmppTestBed& bed, XmppTestBed::Client& client, double seconds) {
  EXPECT_FALSE(client.im->startRecording());
  // The clip's length is set by this step: the 2.0 passed by the caller shows up later as a
  // duration of 2.
  client.app->advance(seconds);
  std::optional<ImResult<ImVoice>> voice;
  // The result arrives through a callback that writes to a local variable, so the wait has to
  // follow before the function returns.
  client.im->stopRecording([&](const ImResult<ImVoice>& result) { voice = result; });
  EXPECT_TRUE(bed.waitFor([&] { return voice.has_value(); }));
  EXPECT_TRUE(voice && voice->ok());
  return voice && voice->ok() ? voice->value() : ImVoice();
}

TEST(XmppFiles, PicturesAndVoiceClipsTravelThroughTheServersFileShare) {
  XmppTestBed bed;
  auto& alice = bed.signedIn("alice");
  auto& bob = bed.signedIn("bob");
  auto picture = alice.app->app().documentsDir() / "photo.bmp";
  writePicture(picture, 300, 150);
  ImVoice voice = recordVoice(bed, alice, 2.0);
  Json ext = {{"goods", "42"}};
  ImMessagePtr image = send(alice, withBob, ImMessageBody::makeImage(picture, "image.jpg", 0.6), ext);
  ImMessagePtr clip = send(alice, withBob, ImMessageBody::makeVoice(voice), ext);
  ASSERT_TRUE(bed.waitFor([&] { return alice.events.sent.size() == 2; }));
  // Each entry is an optional failure, so an entry without a value stands for a send that ended
  // well.
  for (const auto& error : alice.events.sendErrors) EXPECT_FALSE(error) << error->description;
  // Arrived with the thumbnail and the voice clip fetched on arrival.
  ASSERT_TRUE(bed.waitFor([&] {
    auto kept = stored(bob, withAlice);
    // The count is tested first, which keeps the two index accesses valid while messages are still
    // arriving.
    return kept.size() == 2 && kept[0]->body().thumbnailDownloadState == ImDownloadState::downloaded &&
           kept[1]->body().downloadState == ImDownloadState::downloaded;
  }));
  auto kept = stored(bob, withAlice);
  EXPECT_EQ(kept[0]->id, image->id);
  EXPECT_EQ(kept[0]->ext(), ext);
  EXPECT_EQ(kept[0]->body().size, (ImSize{300, 150}));
  // Files are compared by size in bytes, not by content, here and for the clip and the full
  // picture below.
  EXPECT_EQ(std::filesystem::file_size(kept[0]->body().thumbnailLocalPath),
            std::filesystem::file_size(image->body().thumbnailLocalPath));
  EXPECT_EQ(kept[1]->body().duration, 2);
  EXPECT_EQ(std::filesystem::file_size(kept[1]->body().localPath), std::filesystem::file_size(clip->body().localPath));

  // An optional around an optional: the outer one tells that the callback has run, the inner one
  // holds the failure, if there was one.
  std::optional<ImFailure> fetched;
  // Arrival brought only the thumbnail, so the full picture has to be asked for. Its path is then
  // read from the same message object that was passed in.
  bob.im->fetchAttachment(kept[0], [&](const ImMessagePtr&, const ImFailure& error) { fetched = error; });
  ASSERT_TRUE(bed.waitFor([&] { return fetched.has_value(); }));
  EXPECT_FALSE(*fetched);
  EXPECT_EQ(std::filesystem::file_size(kept[0]->body().localPath), std::filesystem::file_size(image->body().localPath));
}

}  // namespace
}  // namespace qzv::test
