// The instant-messaging glue: which new messages raise a badge refresh or a
// local notification and with what texts, the new-message sound throttle
// (also for the rings the root board is asked for),
// friend requests accepted and filed, and group applications.
#include "common/InvitationManager.h"
#include "platform/core/BidiIsolate.h"
#include "platform/ui/board/RootBoard.h"
#include "social/ApplyViewController.h"
#include "tests/shell/ShellFixture.h"

namespace qzv::test {
namespace {

// Runs a signed-in client with one ordinary and one muted group. Messages go in through the fake
// messaging client, and results are read from the watched posts, the scheduled local notifications
// or the calls the client recorded.
class ImGlueTest : public ShellFixture {
 protected:
  // Setting "isFirst" to "second" before the launch skips the introduction pages. The signed-in
  // name qzv10001 matters later, since friend requests are filed under it as their receiver. Both
  // groups are joined, so they differ only in the muting.
  void SetUp() override {
    settings().set("isFirst", Json("second"));
    launch();
    im.setSignedIn(ImUserName("qzv10001"));
    watch({"receiveRemoteNotificationchangeMesageNumber", "messageNotificationchangeNumber"});
    ImGroup joined;
    joined.groupId = ImGroupId("g-joined");
    joined.subject = "周末徒步";
    im.addGroup(joined, true);
    ImGroup ignored;
    ignored.groupId = ImGroupId("g-ignored");
    ignored.subject = "二手交流";
    im.addGroup(ignored, true);
    im.ignoreGroupPush(ignored.groupId, true, {});
    screen.runUntilIdle();
  }
  // Runs the queued work to its end, so the effects of the message can be checked as soon as this
  // returns.
  void arrive(const ImMessage& message) {
    im.receive(message);
    screen.runUntilIdle();
  }
  // Counts from the start of the test and is not reset between messages, so expected values are
  // running totals.
  std::size_t refreshes() { return posts("receiveRemoteNotificationchangeMesageNumber").size(); }
  const std::vector<LocalNotification>& notices() { return devices.push.scheduled; }
  // A user and a group may carry the same text as their id and still be different conversations;
  // the test for ignored groups relies on this.
  static ImConversationId user(const char* name) { return ImConversationId::withUser(ImUserName(name)); }
  static ImConversationId group(const char* id) { return ImConversationId::withGroup(ImGroupId(id)); }
  // Without this style a notice carries only the fixed text 您有一条新消息; with it the notice names the
  // sender and the message.
  void summaryStyle() {
    ImPushOptions options;
    options.displayStyle = ImPushDisplayStyle::summary;
    im.setPushOptions(options);
  }
};

TEST_F(ImGlueTest, WhileActiveAMessageAsksBothTabsToRecount) {
  arrive(message("qzv10002", user("qzv10002"), ImMessageBody::makeText("你好")));
  EXPECT_EQ(refreshes(), 1u);
  EXPECT_EQ(posts("messageNotificationchangeNumber").size(), 1u);
  EXPECT_TRUE(notices().empty());
}

TEST_F(ImGlueTest, InTheBackgroundAMessageBecomesALocalNotificationAtOnce) {
  delegate->enterBackground();
  arrive(message("qzv10002", user("qzv10002"), ImMessageBody::makeText("你好")));
  // Foreground and background exclude each other: a message either asks the tabs to recount or
  // becomes a notice, not both.
  EXPECT_EQ(refreshes(), 0u);
  ASSERT_EQ(notices().size(), 1u);
  const LocalNotification& notice = notices()[0];
  EXPECT_EQ(notice.alertBody, "您有一条新消息");
  EXPECT_EQ(notice.alertAction, "打开");
  EXPECT_EQ(notice.soundName, LocalNotification::defaultSound);
  EXPECT_EQ(notice.timeZone, "");
  EXPECT_EQ(notice.fireDate, app().now());
}

TEST_F(ImGlueTest, NoDisturbSilencesEveryMessageEvenWhileActive) {
  ImPushOptions options;
  options.noDisturbing = true;
  options.noDisturbStartHour = 22;
  options.noDisturbEndHour = 7;
  im.setPushOptions(options);
  // One message arrives while active and one in the background, so both outlets, the refresh and
  // the notice, have a chance to fire and must stay empty.
  arrive(message("qzv10002", user("qzv10002"), ImMessageBody::makeText("你好")));
  delegate->enterBackground();
  arrive(message("qzv10002", group("g-joined"), ImMessageBody::makeText("集合")));
  EXPECT_EQ(refreshes(), 0u);
  EXPECT_TRUE(notices().empty());
}

TEST_F(ImGlueTest, AnIgnoredGroupIsSilentButOneToOneMessagesAreNeverFiltered) {
  arrive(message("qzv10003", group("g-ignored"), ImMessageBody::makeText("出闲置")));
  EXPECT_EQ(refreshes(), 0u);
  // A partner named like the ignored group is a person, not the group.
  arrive(message("g-ignored", user("g-ignored"), ImMessageBody::makeText("你好")));
  arrive(message("qzv10003", group("g-joined"), ImMessageBody::makeText("集合")));
  // Of the three messages so far two count: the one from the person and the one from the joined
  // group.
  EXPECT_EQ(refreshes(), 2u);
  delegate->enterBackground();
  arrive(message("qzv10003", group("g-ignored"), ImMessageBody::makeText("出闲置")));
  EXPECT_TRUE(notices().empty());
}

TEST_F(ImGlueTest, SummaryNoticesNameTheMessageAndItsSender) {
  summaryStyle();
  delegate->enterBackground();
  // Ids are matched without regard to case, and the last match wins. For the sender qzv10002 both
  // QZV10002 and Qzv10002 match, so the name is 小禾 and not 阿青; the entry for qzv10001 is passed
  // over.
  Json userData = Json{{"userData",
                        {{{"user_hxid", "QZV10002"}, {"user_nick", "阿青"}},
                         {{"user_hxid", "qzv10001"}, {"user_nick", "我"}},
                         {{"user_hxid", "Qzv10002"}, {"user_nick", "小禾"}}}}};
  // This entry names a different id than the sender, so its nickname must not be shown; the notice
  // falls back to the user name.
  Json claimsOther = Json{{"userData", {{{"user_hxid", "qzv10009"}, {"user_nick", "冒名"}}}}};
  struct Case {
    const char* what;
    ImMessage message;
    std::string body;
  };
  // The sender and the message, each isolated from the text around it.
  const auto notice = [](const char* sender, const char* text) { return isolated(sender) + ":" + isolated(text); };
  // Messages without text are shown by a fixed word for their kind. A joined group is named by its
  // subject in place of the sender, while a group that is not joined has no known subject and the
  // sender's name is used.
  const std::vector<Case> cases = {
      {"text, nickname of the last matching entry", message("qzv10002", user("qzv10002"), ImMessageBody::makeText("在吗"), userData),
       notice("小禾", "在吗")},
      {"no userData", message("qzv10002", user("qzv10002"), ImMessageBody::makeText("在吗")), notice("qzv10002", "在吗")},
      {"an entry for someone else", message("qzv10002", user("qzv10002"), ImMessageBody::makeText("在吗"), claimsOther),
       notice("qzv10002", "在吗")},
      {"image", message("qzv10002", user("qzv10002"), ImMessageBody::makeImage("a.png", "a.png", 0.8)), notice("qzv10002", "图片")},
      {"video", message("qzv10002", user("qzv10002"), ImMessageBody::makeVideo("a.mp4", "a.mp4")), notice("qzv10002", "视频")},
      {"location", message("qzv10002", user("qzv10002"), ImMessageBody::makeLocation(31.2, 121.4, "外滩")),
       notice("qzv10002", "坐标")},
      {"voice", message("qzv10002", user("qzv10002"), ImMessageBody::makeVoice(ImVoice{"v.amr", "v.amr", 3})),
       notice("qzv10002", "声音")},
      {"group joined", message("qzv10003", group("g-joined"), ImMessageBody::makeText("集合")), notice("周末徒步", "集合")},
      {"group not joined", message("qzv10003", group("g-other"), ImMessageBody::makeText("集合")), notice("qzv10003", "集合")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Notices pile up, so the list is emptied to let each case expect exactly one.
    devices.push.scheduled.clear();
    arrive(c.message);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0].alertBody, c.body);
  }
}

TEST_F(ImGlueTest, TheNewMessageSoundPlaysAtMostOnceInThreeSeconds) {
  struct Step {
    double at;  // seconds after the first request
    bool plays;
  };
  double now = 0;
  // The request at 2 is skipped, being two seconds after the ring at 0. The one at 4 plays
  // although it is only two seconds after the skipped request, so the limit is measured from the
  // last ring that played and a skipped one does not extend it.
  for (Step step : {Step{0, true}, Step{2, false}, Step{4, true}}) {
    SCOPED_TRACE(step.at);
    // The clock moves by a difference while the steps give absolute times, hence the subtraction:
    // 0, then 2, then 2 more.
    screen.advance(step.at - now);
    now = step.at;
    std::size_t before = im.callsOf("playNewMessageSound").size();
    im.raise([](ImClientDelegate& d) { d.didReceiveBuddyRequest(ImUserName("qzv10002"), "加个好友"); });
    screen.runUntilIdle();
    EXPECT_EQ(im.callsOf("playNewMessageSound").size() - before, step.plays ? 1u : 0u);
    // Sound and vibration go together for a friend request, so a skipped sound must not leave a
    // lone vibration.
    EXPECT_EQ(im.callsOf("playVibration").size(), im.callsOf("playNewMessageSound").size());
  }
  EXPECT_NE(app().log().text().find("skip ringing & vibration"), std::string::npos);
  // Every request is accepted at once, played or not.
  EXPECT_EQ(im.callsOf("acceptBuddyRequest").size(), 3u);
}

TEST_F(ImGlueTest, ARingAskedOfTheRootBoardRingsWhatItNamesUnderTheSameLimit) {
  RootBoard* root = RootBoard::of(app());
  ASSERT_NE(root, nullptr);
  screen.advance(5);
  // The first argument asks for the sound and the second for the vibration. This vibration alone
  // starts the limit, which then silences the friend request below completely.
  root->ringForNewMessage(false, true);
  EXPECT_TRUE(im.callsOf("playNewMessageSound").empty());
  EXPECT_EQ(im.callsOf("playVibration").size(), 1u);
  // Within three seconds a friend request's ring plays nothing more.
  im.raise([](ImClientDelegate& d) { d.didReceiveBuddyRequest(ImUserName("qzv10002"), "加个好友"); });
  screen.runUntilIdle();
  EXPECT_TRUE(im.callsOf("playNewMessageSound").empty());
  EXPECT_EQ(im.callsOf("playVibration").size(), 1u);
  // Asking for neither neither rings nor starts the limit.
  screen.advance(5);
  root->ringForNewMessage(false, false);
  // Follows at the same moment as the call before it. Had that empty request started the limit,
  // this sound would be skipped.
  root->ringForNewMessage(true, false);
  EXPECT_EQ(im.callsOf("playNewMessageSound").size(), 1u);
  EXPECT_EQ(im.callsOf("playVibration").size(), 1u);
}

TEST_F(ImGlueTest, FriendRequestsAreFiledWithTheirMessage) {
  im.raise([](ImClientDelegate& d) { d.didReceiveBuddyRequest(ImUserName("qzv10002"), "我是阿青"); });
  im.raise([](ImClientDelegate& d) { d.didReceiveBuddyRequest(ImUserName("qzv10003"), ""); });
  // A request without a user name is dropped, which is why three requests leave two entries.
  im.raise([](ImClientDelegate& d) { d.didReceiveBuddyRequest(ImUserName(""), "nobody"); });
  screen.runUntilIdle();
  const auto& list = app().shared<ApplyViewController>().dataSource();
  ASSERT_EQ(list.size(), 2u);
  // The newest request comes first in the list, so qzv10003 stands before qzv10002.
  EXPECT_EQ(list[0].applicantUsername, "qzv10003");
  EXPECT_EQ(list[0].reason, "\u2068qzv10003\u2069 请求添加你为好友");
  EXPECT_EQ(list[1].reason, "我是阿青");
  EXPECT_EQ(list[1].receiverUsername, "qzv10001");
  EXPECT_EQ(list[1].style, ApplyEntity::friendRequest);
  auto stored = app().shared<InvitationManager>().applyEmtitiesWithloginUser("qzv10001");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->size(), 2u);
}

TEST_F(ImGlueTest, ARepeatedFriendRequestMovesUpWithItsNewMessage) {
  // The list runs through [10002], then [10003, 10002], then [10002, 10003]: the third request
  // moves the existing entry to the front and adds no new one.
  for (const char* text : {"第一次", "别的人", "第二次"}) {
    std::string applicant = std::string(text) == "别的人" ? "qzv10003" : "qzv10002";
    std::string words = text;
    im.raise([applicant, words](ImClientDelegate& d) { d.didReceiveBuddyRequest(ImUserName(applicant), words); });
    screen.runUntilIdle();
  }
  const auto& list = app().shared<ApplyViewController>().dataSource();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].applicantUsername, "qzv10002");
  EXPECT_EQ(list[0].reason, "第二次");
  // The stored copy keeps its first message and is not stored twice.
  auto stored = app().shared<InvitationManager>().applyEmtitiesWithloginUser("qzv10001");
  ASSERT_EQ(stored->size(), 2u);
  // The stored list begins with the first request, whereas the shown list begins with the latest,
  // so an index in one does not fit the other.
  EXPECT_EQ((*stored)[0].reason, "第一次");
}

TEST_F(ImGlueTest, GroupApplicationsAreFiledUnlessTheyCarryAnError) {
  ImGroupApplication application{ImGroupId("g-joined"), "周末徒步", ImUserName("qzv10004"), "想一起去"};
  im.raise([application](ImClientDelegate& d) { d.didReceiveGroupApplication(application, std::nullopt); });
  ImGroupApplication plain{ImGroupId("g-joined"), "周末徒步", ImUserName("qzv10005"), ""};
  im.raise([plain](ImClientDelegate& d) { d.didReceiveGroupApplication(plain, std::nullopt); });
  screen.runUntilIdle();
  const auto& list = app().shared<ApplyViewController>().dataSource();
  ASSERT_EQ(list.size(), 2u);
  // Name, subject and words are isolated one by one. The second application has no words, and its
  // sentence ends after the subject without the colon.
  EXPECT_EQ(list[1].reason, "\u2068qzv10004\u2069 申请加入群组 \u2068周末徒步\u2069：\u2068想一起去\u2069");
  EXPECT_EQ(list[1].groupId, "g-joined");
  EXPECT_EQ(list[1].groupSubject, "周末徒步");
  EXPECT_EQ(list[1].style, ApplyEntity::joinApplication);
  EXPECT_EQ(list[0].reason, "\u2068qzv10005\u2069 申请加入群组 \u2068周末徒步\u2069");
  EXPECT_EQ(alert(), nullptr);

  // The same application again, now with an error: it must reach the user as an alert and leave
  // the list at two entries.
  ImError failure = ImError::make(ImErrorCode::transferFailed, "断线了");
  im.raise([application, failure](ImClientDelegate& d) { d.didReceiveGroupApplication(application, failure); });
  screen.runUntilIdle();
  EXPECT_EQ(list.size(), 2u);
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title(), "错误");
  // Here the whole application sentence is isolated as one piece, without marks around its parts,
  // and the error text as another.
  EXPECT_EQ(alert()->message(), "发送 \u2068qzv10004 申请加入群组 周末徒步：想一起去\u2069 的入群申请失败：\u2068断线了\u2069");
}

TEST_F(ImGlueTest, ARefusedApplicationTellsWhy) {
  // With no reason given the alert names the group in a standard sentence; the second refusal has
  // a reason, which is shown alone.
  im.raise([](ImClientDelegate& d) { d.didRefuseGroupApplication(ImGroupId("g-9"), "摄影", "", std::nullopt); });
  screen.runUntilIdle();
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title(), "提示");
  EXPECT_EQ(alert()->message(), "加入群组 \u2068摄影\u2069 的申请被拒绝");
  // Closes the first alert, so that the alert read after the next refusal can only be the new one.
  alert()->clickButton(0);
  im.raise([](ImClientDelegate& d) { d.didRefuseGroupApplication(ImGroupId("g-9"), "摄影", "人满了", std::nullopt); });
  screen.runUntilIdle();
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->message(), "人满了");
}

}  // namespace
}  // namespace qzv::test
