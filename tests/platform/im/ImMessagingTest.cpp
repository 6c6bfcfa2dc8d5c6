/*
 * Sends messages from one client to another and compares what both sides report through their
 * events and keep in their stored history. The parameterised tests run over an in-process bed and
 * an XMPP bed, so they wait for each outcome with waitFor() before checking it. The two plain
 * tests at the end use the in-process service alone and bring outcomes in with runAll(). One of
 * them bypasses the client and calls the service directly, to control every field of the call.
 */
#include "platform/im/WavFile.h"
#include "tests/platform/im/ImBed.h"

#include <gtest/gtest.h>

#include <limits>

namespace qzv::test {
namespace {

const ImUserName alice("alice");
const ImUserName bob("bob");
const ImConversationId withAlice = ImConversationId::withUser(alice);
const ImConversationId withBob = ImConversationId::withUser(bob);

// Loads up to 1000 stored messages of one conversation, using the largest timestamp as the bound
// so that recent ones are not cut off. A failed load is recorded as a test failure and gives an
// empty list, so check the size before indexing the result.
std::vector<ImMessagePtr> everything(ImClient& im, const ImConversationId& id) {
  auto messages = im.loadMessagesBefore(id, 1000, std::numeric_limits<std::int64_t>::max());
  EXPECT_TRUE(messages.ok());
  return messages ? messages.value() : std::vector<ImMessagePtr>();
}

Json chatExtension() {
  return Json{{"userData", Json::array({Json{{"user_hxid", "alice"}, {"user_nick", "Alice"}},
                                        Json{{"user_hxid", "bob"}, {"user_nick", "Bob"}}})}};
}

class ImMessagingTest : public ImBedTest {
 protected:
  // Records for the given time by advancing the client's app, then waits for the callback that
  // hands over the clip. It uses EXPECT throughout because gtest's ASSERT macros cannot be used in
  // a function that returns a value; a failed recording therefore gives an empty ImVoice and the
  // caller carries on.
  ImVoice recordVoice(ImBed::Client& client, double seconds) {
    EXPECT_FALSE(client.im->startRecording());
    client.app->advance(seconds);
    std::optional<ImResult<ImVoice>> voice;
    client.im->stopRecording([&](const ImResult<ImVoice>& result) { voice = result; });
    EXPECT_TRUE(bed().waitFor([&] { return voice.has_value(); }));
    EXPECT_TRUE(voice && voice->ok());
    return voice && voice->ok() ? voice->value() : ImVoice();
  }
};

TEST_P(ImMessagingTest, TextImageVoiceAndPlaceWithExtensionsReachTheOtherClientAndSurviveARestart) {
  auto& a = bed().signedIn("alice");
  auto& b = bed().signedIn("bob");
  auto picture = a.app->app().documentsDir() / "photo.bmp";
  writePicture(picture, 300, 150);
  ImVoice voice = recordVoice(a, 2.0);

  std::vector<ImMessagePtr> sent;
  // The order here fixes the indexes used in the rest of the test: 0 is the text, 1 the picture, 2
  // the voice clip and 3 the place.
  for (auto body : {ImMessageBody::makeText("hello [:D]"), ImMessageBody::makeImage(picture, "image.jpg", 0.6),
                    ImMessageBody::makeVoice(voice),
                    ImMessageBody::makeLocation(31.2304, 121.4737, "上海 <人民广场>")}) {
    auto message = a.im->sendMessage(withBob, body, chatExtension());
    ASSERT_TRUE(message.ok()) << message.error().description;
    // sendMessage() returns before the outcome is known; the same object is checked again after
    // the loop, when it must read delivered.
    EXPECT_EQ(message.value()->deliveryState, ImDeliveryState::pending);
    sent.push_back(message.value());
    // Spaces the sends out in time, so that the bounds on the arrival times below can tell one
    // message from the next.
    bed().letASecondPass();
    std::size_t expected = sent.size();
    // Waiting for each arrival before the next send keeps both lists in step, which lets
    // received[i] be compared with sent[i].
    ASSERT_TRUE(bed().waitFor([&] { return b.events.received.size() == expected; }));
  }

  for (const auto& message : sent) {
    EXPECT_EQ(message->deliveryState, ImDeliveryState::delivered);
  }
  ASSERT_EQ(b.events.received.size(), 4u);
  const auto& received = b.events.received;
  std::vector<std::int64_t> arrivals;
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(received[i]->id, sent[i]->id);
    EXPECT_EQ(received[i]->from, alice);
    // Each side files the conversation under the other user: the same message is in withBob for
    // Alice and in withAlice for Bob.
    EXPECT_EQ(received[i]->conversation, withAlice);
    EXPECT_EQ(received[i]->ext(), chatExtension());
    // The service's time of arrival: not before the send, nor after the next one.
    EXPECT_GE(received[i]->timestamp, sent[i]->timestamp);
    if (i + 1 < 4) {
      EXPECT_LE(received[i]->timestamp, sent[i + 1]->timestamp);
    }
    arrivals.push_back(received[i]->timestamp);
  }
  EXPECT_EQ(received[0]->body().text, "hello [:D]");
  const auto& place = received[3]->body();
  EXPECT_EQ(place.type, ImBodyType::location);
  EXPECT_DOUBLE_EQ(place.coordinate.latitude, 31.2304);
  EXPECT_DOUBLE_EQ(place.coordinate.longitude, 121.4737);
  EXPECT_EQ(place.address, "上海 <人民广场>");

  // The picture arrives with its sizes and, already fetched, its thumbnail.
  const auto& image = received[1]->body();
  EXPECT_EQ(image.type, ImBodyType::image);
  EXPECT_EQ(image.size, (ImSize{300, 150}));
  // The thumbnail keeps the 2:1 shape: 300 by 150 scaled by two thirds is 200 by 100.
  EXPECT_EQ(image.thumbnailSize, (ImSize{200, 100}));
  // The thumbnail and the clip may finish after the message event, so each poll loads the stored
  // history again and looks at the states kept there.
  ASSERT_TRUE(bed().waitFor([&] {
    auto kept = everything(*b.im, withAlice);
    return kept.size() == 4 && kept[1]->body().thumbnailDownloadState == ImDownloadState::downloaded &&
           kept[2]->body().downloadState == ImDownloadState::downloaded;
  }));
  auto storedImage = everything(*b.im, withAlice)[1];
  EXPECT_TRUE(std::filesystem::is_regular_file(storedImage->body().thumbnailLocalPath));
  // The picture and its thumbnail have separate states: with the thumbnail downloaded, the picture
  // itself still reads downloading until fetchAttachment() below completes.
  EXPECT_EQ(storedImage->body().downloadState, ImDownloadState::downloading);

  std::optional<ImFailure> fetched;
  b.im->fetchAttachment(storedImage, [&](const ImMessagePtr&, const ImFailure& error) { fetched = error; });
  ASSERT_TRUE(bed().waitFor([&] { return fetched.has_value(); }));
  EXPECT_FALSE(*fetched);
  // The fetch updates the message object it was given, so storedImage is read here without loading
  // the history again.
  EXPECT_EQ(storedImage->body().downloadState, ImDownloadState::downloaded);
  EXPECT_TRUE(std::filesystem::is_regular_file(storedImage->body().localPath));

  // The voice clip is fetched on arrival and plays for its length.
  auto storedVoice = everything(*b.im, withAlice)[2];
  EXPECT_EQ(storedVoice->body().duration, 2);
  EXPECT_EQ(storedVoice->body().downloadState, ImDownloadState::downloaded);
  auto clip = WavFile::read(storedVoice->body().localPath);
  ASSERT_TRUE(clip.has_value());
  EXPECT_DOUBLE_EQ(clip->seconds(), 2.0);

  // Bob reads the text; Alice's copy shows the receipt.
  b.im->sendReadAck(received[0]);
  ASSERT_TRUE(bed().waitFor([&] { return !a.events.receipts.empty(); }));
  ASSERT_EQ(a.events.receipts.size(), 1u);
  EXPECT_EQ(a.events.receipts[0].messageId, sent[0]->id);
  EXPECT_EQ(a.events.receipts[0].reader, bob);
  EXPECT_EQ(a.events.receipts[0].conversation, withBob);

  // Both clients start again and sign in, so the comparisons below rest on what was stored and not
  // on the objects held from before.
  for (const char* name : {"alice", "bob"}) {
    auto& client = bed().restart(name);
    ASSERT_TRUE(client.im->login(ImUserName(name), ImBed::password(name)).ok());
    ASSERT_TRUE(bed().waitFor([&] { return client.events.saw("connected"); }));
  }
  auto ofAlice = everything(*bed().client("alice").im, withBob);
  auto ofBob = everything(*bed().client("bob").im, withAlice);
  ASSERT_EQ(ofAlice.size(), 4u);
  ASSERT_EQ(ofBob.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(ofAlice[i]->id, ofBob[i]->id);
    EXPECT_EQ(ofAlice[i]->body().type, ofBob[i]->body().type);
    EXPECT_EQ(ofAlice[i]->ext(), ofBob[i]->ext());
    // The two sides keep different times for one message: Alice keeps the time of her send, Bob
    // the service's time of arrival. Both must come back unchanged.
    EXPECT_EQ(ofAlice[i]->timestamp, sent[i]->timestamp);
    EXPECT_EQ(ofBob[i]->timestamp, arrivals[i]);
  }
  EXPECT_TRUE(ofAlice[0]->isReadAcked);
  EXPECT_FALSE(ofAlice[1]->isReadAcked);
  EXPECT_TRUE(ofBob[0]->isReadAcked);
  EXPECT_EQ(ofAlice[2]->deliveryState, ImDeliveryState::delivered);
}

TEST_P(ImMessagingTest, AMessageSentWhileTheReceiverIsAwayArrivesWhenItSignsIn) {
  auto& a = bed().signedIn("alice");
  // Bob has a client but is not signed in, so the send must succeed without any event reaching
  // him.
  auto& b = bed().client("bob");
  ASSERT_TRUE(a.im->sendMessage(withBob, ImMessageBody::makeText("are you there?"), Json()).ok());
  ASSERT_TRUE(bed().waitFor([&] { return a.events.sent.size() == 1; }));
  EXPECT_FALSE(a.events.sendErrors[0]);
  EXPECT_TRUE(b.events.events.empty());

  ASSERT_TRUE(b.im->login(bob, ImBed::password("bob")).ok());
  ASSERT_TRUE(bed().waitFor([&] { return b.events.saw("didReceiveOffline"); }));
  EXPECT_TRUE(b.events.saw("willReceiveOffline"));
  ASSERT_EQ(b.events.offline.size(), 1u);
  EXPECT_EQ(b.events.offline[0]->body().text, "are you there?");
  EXPECT_EQ(b.events.offline[0]->from, alice);
  auto conversations = b.im->conversations();
  ASSERT_EQ(conversations.size(), 1u);
  EXPECT_EQ(conversations[0].id, withAlice);
  EXPECT_EQ(conversations[0].unreadCount, 1u);
  ASSERT_TRUE(conversations[0].latestMessage);
  EXPECT_EQ(conversations[0].latestMessage->body().text, "are you there?");

  // Signing in again brings nothing twice.
  ASSERT_FALSE(b.im->logoff(false));
  // Drops the events of the first sign-in; otherwise the wait for "connected" below would be met
  // by the old one.
  b.events.clear();
  ASSERT_TRUE(b.im->login(bob, ImBed::password("bob")).ok());
  ASSERT_TRUE(bed().waitFor([&] { return b.events.saw("connected"); }));
  // A message sent after the sign-in marks the end of what it could bring.
  ASSERT_TRUE(a.im->sendMessage(withBob, ImMessageBody::makeText("welcome back"), Json()).ok());
  ASSERT_TRUE(bed().waitFor([&] { return b.events.saw("message"); }));
  // The two are the message from his absence and the welcome; a second delivery of the first would
  // make three.
  EXPECT_EQ(everything(*b.im, withAlice).size(), 2u);
}

TEST_P(ImMessagingTest, TheSenderIsTheServicesWhateverTheMessageClaims) {
  auto& a = bed().signedIn("alice");
  auto& b = bed().signedIn("bob");
  // The extension names carol in both places where a user is given. It must arrive unaltered as
  // plain data, while the sender and the conversation still follow the account that signed in.
  Json forged{{"userModel", {{"user_hxid", "carol"}}}, {"userData", Json::array({Json{{"user_hxid", "carol"}}})}};
  ASSERT_TRUE(a.im->sendMessage(withBob, ImMessageBody::makeText("I am carol"), forged).ok());
  ASSERT_TRUE(bed().waitFor([&] { return !b.events.received.empty(); }));
  ASSERT_EQ(b.events.received.size(), 1u);
  EXPECT_EQ(b.events.received[0]->from, alice);
  EXPECT_EQ(b.events.received[0]->conversation, withAlice);
  EXPECT_EQ(b.events.received[0]->ext(), forged);
  for (const auto& conversation : b.im->conversations())
    EXPECT_NE(conversation.id, ImConversationId::withUser(ImUserName("carol")));
}

INSTANTIATE_TEST_SUITE_P(Beds, ImMessagingTest, ::testing::Values(inProcessBed(), xmppBed()), bedName);

// Only the in-process service refuses a message to an unknown account when
// it is sent: over XMPP it is answered as sent, and turns failed when the
// server hands it back.
TEST(ImServiceMessagingTest, AFailedSendIsKeptAsFailedAndAResendKeepsItsIdAndExtension) {
  ImTestBed bed;
  auto& a = bed.signedIn("alice");
  const ImConversationId withNobody = ImConversationId::withUser(ImUserName("nobody"));
  Json ext{{"userData", Json::array({Json{{"user_hxid", "alice"}}})}};
  auto message = a.im->sendMessage(withNobody, ImMessageBody::makeText("hello?"), ext);
  // The call itself succeeds even though the account does not exist; the refusal comes later,
  // through the event checked below.
  ASSERT_TRUE(message.ok());
  bed.runAll();
  ASSERT_EQ(a.events.sendErrors.size(), 1u);
  ASSERT_TRUE(a.events.sendErrors[0]);
  EXPECT_EQ(a.events.sendErrors[0]->code, ImErrorCode::noSuchUser);
  EXPECT_TRUE(a.events.saw("failed:" + message.value()->id.text()));
  EXPECT_EQ(message.value()->deliveryState, ImDeliveryState::failed);
  EXPECT_EQ(everything(*a.im, withNobody).at(0)->deliveryState, ImDeliveryState::failed);

  // Once the account exists, the same message to the same name can be accepted, so the resend
  // needs no change to its contents. An empty failure means success, hence ASSERT_FALSE.
  ASSERT_FALSE(bed.service().createAccount(ImUserName("nobody"), "nobody-pw"));
  ASSERT_FALSE(a.im->resendMessage(message.value()));
  bed.runAll();
  EXPECT_EQ(message.value()->deliveryState, ImDeliveryState::delivered);
  // The resend updates the stored message in place; a second entry here would mean it had been
  // stored as a new one.
  ASSERT_EQ(everything(*a.im, withNobody).size(), 1u);
  EXPECT_EQ(everything(*a.im, withNobody)[0]->deliveryState, ImDeliveryState::delivered);

  auto& n = bed.client("nobody");
  ASSERT_TRUE(n.im->login(ImUserName("nobody"), "nobody-pw").ok());
  bed.runAll();
  // The new account had not signed in when the message was resent, so it comes as an offline
  // message, with the id and extension of the first attempt.
  ASSERT_EQ(n.events.offline.size(), 1u);
  EXPECT_EQ(n.events.offline[0]->id, message.value()->id);
  EXPECT_EQ(n.events.offline[0]->ext(), ext);
}

// The in-process service's own calls: a client that writes its own "from"
// into the call. Over XMPP the server stamps the sender, and a stanza whose
// sender is not of the server's own domain is refused by the codec.
TEST(ImServiceMessagingTest, AClientThatWritesAnotherFromIntoTheCallIsStillSentAsItself) {
  ImTestBed bed;
  auto& b = bed.signedIn("bob");
  // Dave signs in on the service without a client, so he needs a sink of his own; whatever is
  // delivered to it is dropped.
  struct NullSink : ImTransportSink {
    void deliver(std::string_view, const Json&) override {}
  };
  ImCredentials dave{testSettings().text("im_app_key"), ImUserName("dave"), ImTestBed::password("dave"), {}};
  auto ticket = bed.service().signIn(dave, std::make_shared<NullSink>());
  ASSERT_TRUE(ticket.ok());
  // The session belongs to dave while the parameters say carol. The call is accepted, and the
  // message must reach Bob from dave, in the conversation with dave.
  auto reply = bed.service().call(ticket.value().session, "message.send",
                                  Json{{"id", "forged1"},
                                       {"to", "bob"},
                                       {"from", "carol"},
                                       {"body", {{"type", 1}, {"text", "really carol"}}}});
  ASSERT_TRUE(reply.ok()) << reply.error().description;
  bed.runAll();
  ASSERT_EQ(b.events.received.size(), 1u);
  EXPECT_EQ(b.events.received[0]->from, ImUserName("dave"));
  EXPECT_EQ(b.events.received[0]->conversation, ImConversationId::withUser(ImUserName("dave")));
}

}  // namespace
}  // namespace qzv::test
