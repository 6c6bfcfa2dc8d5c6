/*
 * Checks the scripted client that other tests can use in place of a real one: outcomes are queued
 * or set to fail beforehand, then calls are made through the usual client methods. The timing mode
 * decides when completions come: on the loop, after a delay on the app's clock, or when the test
 * releases them. Effects are read from the client's state, from message objects the caller still
 * holds, and from a delegate that records events. Events and callbacks need the loop, the clock or
 * a release before they can be checked.
 */
#include "tests/platform/im/ImTestBed.h"
#include "tests/support/ScriptedImClient.h"

#include <gtest/gtest.h>

#include <limits>

namespace qzv::test {
namespace {

const ImUserName alice("alice"), bob("bob");
// Built from bob, so it has to stay below him: constants of one file are initialized in order of
// declaration.
const ImConversationId withBob = ImConversationId::withUser(bob);

class ScriptedImClientTest : public ::testing::Test {
 protected:
  // Installed as an ImClient, but kept here by its own type to reach the scripting methods. The
  // app must be declared before this reference, which is initialized from it.
  ScriptedImClientTest() : im(app->install<ImClient>(std::make_shared<ScriptedImClient>(app.app()))) {
    im.addDelegate(events);
  }
  // Runs before the members are destroyed, so the delegate is taken off while it and the client
  // still exist.
  ~ScriptedImClientTest() override { im.removeDelegate(events); }

  TestApp app;
  ScriptedImClient& im;
  RecordingImDelegate events;
};

TEST_F(ScriptedImClientTest, SignInsFollowTheScriptInOrder) {
  im.scriptLogin(ImError::make(ImErrorCode::wrongCredentials, "wrong"));
  im.scriptLogin(ImError::make(ImErrorCode::transferFailed, "offline"));
  EXPECT_EQ(im.login(alice, "pw").error().code, ImErrorCode::wrongCredentials);
  EXPECT_EQ(im.login(alice, "pw").error().code, ImErrorCode::transferFailed);
  EXPECT_FALSE(im.loginInfo());
  // Each sign-in used up one scripted error; with none left, the third succeeds.
  ASSERT_TRUE(im.login(alice, "pw").ok());
  EXPECT_EQ(im.loginInfo()->username, alice);
  EXPECT_EQ(im.callsOf("login").size(), 3u);
  // Failed attempts are logged too, and the log notes that there was a password, not what it was.
  EXPECT_EQ(im.callsOf("login")[0].arguments, (Json{{"username", "alice"}, {"hasPassword", true}}));
}

TEST_F(ScriptedImClientTest, AnAsynchronousSignInHappensWhenItsCompletionComes) {
  im.setTiming(ScriptedImClient::Timing::held);
  std::optional<ImResult<ImLoginInfo>> outcome;
  im.loginAsync(alice, "pw", [&](const ImResult<ImLoginInfo>& result) { outcome = result; });
  app.runUntilIdle();
  // The call is logged at once, but the signed-in state changes only with the completion, which an
  // idle loop does not bring while it is held.
  EXPECT_FALSE(im.loginInfo());
  EXPECT_EQ(im.callsOf("loginAsync").size(), 1u);
  im.releaseHeld();
  ASSERT_TRUE(outcome && outcome->ok());
  EXPECT_EQ(im.loginInfo()->username, alice);
}

TEST_F(ScriptedImClientTest, TheAutomaticSignInReportsItsScriptOnceAtLaunch) {
  im.scriptAutoLogin(ImLoginInfo{alice}, ImError::make(ImErrorCode::sessionEnded, "Already logged"));
  im.setTiming(ScriptedImClient::Timing::delayed, seconds(2));
  im.handleAppEvent(ImAppEvent::didFinishLaunching);
  // The second launch event has no effect: one willAutoLogin is seen, and later one result.
  im.handleAppEvent(ImAppEvent::didFinishLaunching);
  app.runUntilIdle();
  // The announcement is not subject to the 2 s delay; only the result is.
  EXPECT_EQ(events.events, std::vector<std::string>{"willAutoLogin"});
  app.advance(2);
  EXPECT_EQ(events.events, (std::vector<std::string>{"willAutoLogin", "didAutoLogin:Already logged"}));
  EXPECT_FALSE(im.loginInfo());
}

TEST_F(ScriptedImClientTest, SlowCompletionsWaitForTheClockOrTheTest) {
  im.setSignedIn(alice);
  im.setTiming(ScriptedImClient::Timing::delayed, seconds(5));
  auto sent = im.sendMessage(withBob, ImMessageBody::makeText("hi"), Json::object()).value();
  // 4.9 s is just short of the 5 s delay; the next step reaches 5.1 s. The returned message is
  // updated in place, so the pointer shows its new state.
  app.advance(4.9);
  EXPECT_EQ(sent->deliveryState, ImDeliveryState::delivering);
  app.advance(0.2);
  EXPECT_EQ(sent->deliveryState, ImDeliveryState::delivered);
  EXPECT_TRUE(events.saw("sent"));

  im.setTiming(ScriptedImClient::Timing::held);
  // Fails the delivery, not the call: sendMessage still returns a message, which turns to failed
  // later. Compare the failure of "sendMessage" itself in the next test.
  im.failNext("deliverMessage", ImError::make(ImErrorCode::blocked, "blocked"));
  auto refused = im.sendMessage(withBob, ImMessageBody::makeText("again"), Json()).value();
  bool fetched = false;
  im.fetchThumbnail(refused, [&](const ImMessagePtr&, const ImFailure& error) { fetched = !error; });
  app.advance(60);
  // The delivery and the thumbnail; a minute on the clock releases neither.
  EXPECT_EQ(im.heldCount(), 2u);
  EXPECT_FALSE(fetched);
  im.releaseHeld();
  app.runUntilIdle();
  EXPECT_EQ(refused->deliveryState, ImDeliveryState::failed);
  EXPECT_TRUE(events.saw("failed:" + refused->id.text()));
  EXPECT_TRUE(fetched);
}

TEST_F(ScriptedImClientTest, ArrivalsAreStoredAndReported) {
  im.setSignedIn(alice);
  ImMessage incoming;
  incoming.from = bob;
  incoming.conversation = withBob;
  incoming.timestamp = 1000;
  incoming.bodies.push_back(ImMessageBody::makeText("hello"));
  auto stored = im.receive(incoming);
  app.runUntilIdle();
  EXPECT_TRUE(events.saw("message"));
  auto conversations = im.conversations();
  // No conversation was set up beforehand: the arrival created it, with one unread message.
  ASSERT_EQ(conversations.size(), 1u);
  EXPECT_EQ(conversations[0].unreadCount, 1u);
  ASSERT_FALSE(im.markAllMessagesAsRead(withBob));
  EXPECT_EQ(im.conversations()[0].unreadCount, 0u);

  auto mine = im.sendMessage(withBob, ImMessageBody::makeText("hi"), Json()).value();
  im.receiveReceipt(mine->id, bob);
  app.runUntilIdle();
  // The receipt names the message by id, and the object returned to the sender is the one marked.
  EXPECT_TRUE(mine->isReadAcked);
  ASSERT_EQ(events.receipts.size(), 1u);
  EXPECT_EQ(events.receipts[0].conversation, withBob);
  // The largest timestamp as the limit shuts nothing out, so both the arrival and the reply are
  // counted.
  EXPECT_EQ(im.loadMessagesBefore(withBob, 20, std::numeric_limits<std::int64_t>::max()).value().size(), 2u);

  im.failNext("sendMessage", ImError::make(ImErrorCode::fileMissing, "gone"));
  EXPECT_EQ(im.sendMessage(withBob, ImMessageBody::makeText("x"), Json()).error().code, ImErrorCode::fileMissing);
  // A failure set by failNext is used once; the same call now succeeds.
  EXPECT_TRUE(im.sendMessage(withBob, ImMessageBody::makeText("x"), Json()).ok());
}

TEST_F(ScriptedImClientTest, GroupOperationsChangeTheKnownGroup) {
  im.setSignedIn(alice);
  ImGroup group;
  group.groupId = ImGroupId("g1");
  group.owner = alice;
  group.occupants = {alice, bob};
  im.addGroup(group, false);
  ASSERT_EQ(im.joinedGroups().size(), 1u);
  std::optional<ImResult<ImGroup>> banned;
  im.blockOccupants({bob}, group.groupId, [&](const ImResult<ImGroup>& result) { banned = result; });
  app.runUntilIdle();
  ASSERT_TRUE(banned && banned->ok());
  // Blocking moves bob from the occupants to the bans, and the result carries the group as
  // changed.
  EXPECT_EQ(banned->value().occupants, std::vector<ImUserName>{alice});
  EXPECT_EQ(banned->value().bans, std::vector<ImUserName>{bob});
  std::optional<ImResult<ImGroup>> missing;
  im.fetchGroupInfo(ImGroupId("nope"), true, [&](const ImResult<ImGroup>& result) { missing = result; });
  app.runUntilIdle();
  ASSERT_TRUE(missing && !missing->ok());
  EXPECT_EQ(missing->error().code, ImErrorCode::noSuchGroup);
}

}  // namespace
}  // namespace qzv::test
