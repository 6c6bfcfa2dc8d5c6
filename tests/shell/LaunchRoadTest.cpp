// The start-up road: what the member sees first, the instant-messaging and
// push start-up, the life-cycle events handed to the ImClient, and the
// addresses that open the client.
#include "accounts/LoginBoard_iPhone.h"
#include "app/Subsystems.h"
#include "platform/im/ImSession.h"
#include "tests/shell/ShellFixture.h"

namespace qzv::test {
namespace {

class LaunchRoadTest : public ShellFixture {};

// Recorded events are compared by the integer value of the enumerator, and the count covers
// everything since the last clearCalls(). A test that wants only its own events therefore clears
// the recording after the launch.
int eventCount(const ScriptedImClient& im, ImAppEvent event) {
  int count = 0;
  for (const auto& call : im.callsOf("handleAppEvent"))
    if (call.arguments.at("event") == static_cast<int>(event)) ++count;
  return count;
}

// Nothing writes "isFirst" before this launch. The tests that need a later run set it to "second"
// first.
TEST_F(LaunchRoadTest, FirstLaunchShowsTheIntroductionPagesWithTheTabBarHidden) {
  launch();
  EXPECT_EQ(frontRoute(), "home");
  EXPECT_TRUE(tabbar().isHidden());
  EXPECT_TRUE(screen.isVisible("#bgview"));
  EXPECT_EQ(presentedTop(), nullptr);
}

TEST_F(LaunchRoadTest, LaterLaunchOpensTheMarketWhichAsksForTheSignInRoute) {
  // All three values are planted before the launch. "isFirst" takes the start past the
  // introduction, and the other two give the load something to drop. Without them the two has()
  // checks below would pass even if the load removed nothing.
  settings().set("isFirst", Json("second"));
  settings().set("loginStatus", Json("logined"));
  settings().set("deviceVersion", Json("7.1"));
  launch();
  // The load dropped the sign-in flag, so the market sent the member to sign in.
  EXPECT_FALSE(settings().has("loginStatus"));
  EXPECT_FALSE(settings().has("deviceVersion"));
  // The "main" stack exists although "login" is in front, which shows that the market was opened
  // first and the redirect came from there.
  EXPECT_NE(root().router().stack("main"), nullptr);
  EXPECT_EQ(frontRoute(), "login");
  EXPECT_TRUE(tabbar().isHidden());
  EXPECT_TRUE(screen.isVisible("#phoneName"));
}

TEST_F(LaunchRoadTest, WithAutomaticSignInALaterLaunchStaysOnTheMarket) {
  settings().set("isFirst", Json("second"));
  // Compare the test above: with the automatic sign-in scripted, "loginStatus" holds "logined"
  // after the launch, so the market does not send the member on to "login".
  im.setAutoLoginEnabled(true);
  im.scriptAutoLogin(ImLoginInfo{ImUserName("qzv10001")}, ImLoginInfo{ImUserName("qzv10001")});
  launch();
  EXPECT_EQ(frontRoute(), "main");
  EXPECT_FALSE(tabbar().isHidden());
  // The bar's top is at 519, which puts its 49 points fully on screen. A bar that has slid away
  // sits at 568 instead, as the settings page tests expect.
  EXPECT_EQ(tabbar().frame().y, 568 - 49);
  EXPECT_EQ(settings().text("loginStatus"), "logined");
  EXPECT_EQ(presentedTop(), nullptr);
}

TEST_F(LaunchRoadTest, InstantMessagingStartsOnceTheShellHasLaunched) {
  launch();
  auto registrations = im.callsOf("registerApp");
  // A fatal check, because the lines below index the first element.
  ASSERT_EQ(registrations.size(), 1u);
  EXPECT_EQ(registrations[0].arguments.at("appKey"), app().settings().text("im_app_key"));
  EXPECT_EQ(registrations[0].arguments.at("pushCertificateName"), "qzvOnline");
  EXPECT_EQ(registrations[0].arguments.at("consoleLogging"), true);
  ASSERT_EQ(im.callsOf("setAutoFetchBuddyList").size(), 1u);
  EXPECT_EQ(im.callsOf("setAutoFetchBuddyList")[0].arguments.at("enabled"), true);
  EXPECT_EQ(eventCount(im, ImAppEvent::didFinishLaunching), 1);
  // The root board and the delegate each listen once.
  EXPECT_EQ(im.delegateCount(), 2u);

  const auto& entries = devices.analytics.entries;
  // Only the first two entries are fixed, the start and then the version. Further entries may
  // follow, so the size check is a lower bound.
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries[0].kind, "start");
  EXPECT_EQ(entries[0].name, app().settings().text("share_app_key"));
  EXPECT_EQ(entries[0].attributes.at("report_policy"), "1");
  EXPECT_EQ(entries[0].attributes.at("channel"), "AppStore");
  EXPECT_EQ(entries[1].kind, "version");
  EXPECT_EQ(entries[1].name, app().settings().text("app_version"));
  EXPECT_EQ(devices.share.appKey, app().settings().text("share_app_key"));
  EXPECT_EQ(devices.share.weChatId, app().settings().text("wechat_app_id"));
}

// This stands outside the fixture because each version needs a fresh client. The ShellFixture
// constructor already registers the subsystems and builds the delegate, whereas here the version
// has to be overlaid before either step.
TEST(PushRegistrationTest, FollowsTheSystemVersion) {
  struct Case {
    const char* version;
    int newer;  // notification-settings registrations (each followed by a remote one)
    int older;
  };
  // "8.0" is the first version on the newer road. "10.3" catches a comparison made as text, where
  // "10.3" sorts before "8.0" and would wrongly take the older road.
  for (Case c : {Case{"7.1", 0, 2}, Case{"8.0", 2, 0}, Case{"10.3", 2, 0}}) {
    SCOPED_TRACE(c.version);
    ScreenHarness fresh;
    FakeDeviceServices doubles(fresh.app());
    fresh.app().install<ImClient>(std::make_shared<ScriptedImClient>(fresh.app()));
    // The settings are handed out as const, so the cast is what lets the test overlay them. It has
    // to happen before launch(), which chooses the kind of registration from the version.
    const_cast<BuildSettings&>(fresh.app().settings()).overlay(Json{{"system_version", c.version}});
    registerSubsystems(fresh.app());
    AppDelegate shell(fresh.app());
    shell.launch();
    fresh.runUntilIdle();
    // Once at load and once at the instant-messaging start-up.
    EXPECT_EQ(doubles.push.settingsRegistrations, c.newer);
    EXPECT_EQ(doubles.push.remoteRegistrations, c.newer);
    EXPECT_EQ(doubles.push.typeRegistrations, c.older);
    // Both roads must end with the same three kinds of notice, so this is checked for each
    // version.
    EXPECT_EQ(doubles.push.registeredTypes(), notificationBadge | notificationSound | notificationAlert);
  }
}

TEST_F(LaunchRoadTest, TheDeviceTokenIsKeptAndHandedToTheImClient) {
  // The token is given in upper case, and the setting must hold it in lower case. Its 64
  // hexadecimal digits make 64 / 2 = 32 bytes, the size checked in the call to the ImClient.
  devices.push.token = "0A1B2C3D4E5F60718293A4B5C6D7E8F90A1B2C3D4E5F60718293A4B5C6D7E8F9";
  launch();
  EXPECT_EQ(settings().text("token"), "0a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f9");
  auto handed = im.callsOf("registerDeviceToken");
  ASSERT_FALSE(handed.empty());
  EXPECT_EQ(handed.back().arguments.at("bytes"), 32);
  // The first twelve digits are enough to find the stored, lower-case form in the log, so this
  // fails if the token is logged whole or cut short after them.
  EXPECT_EQ(app().log().text().find("0a1b2c3d4e5f"), std::string::npos);
}

TEST_F(LaunchRoadTest, HeldWritesWaitForTheFirstFrameAndAreThenMade) {
  devices.push.token = "0A1B2C3D4E5F60718293A4B5C6D7E8F90A1B2C3D4E5F60718293A4B5C6D7E8F9";
  // The hold must be set before the launch, since the token arrives while the launch runs and
  // would otherwise be written straight away.
  delegate->holdStartUpWrites();
  launch();
  EXPECT_TRUE(devices.push.writesHeld);
  EXPECT_TRUE(devices.analytics.writesHeld);
  EXPECT_FALSE(settings().has("token")) << "the token setting was written before the first frame";
  // The ImClient has the token at once; only its keeping waits.
  EXPECT_FALSE(im.callsOf("registerDeviceToken").empty());
  EXPECT_EQ(frontRoute(), "home");

  // Releasing does two things: it lifts the hold on both doubles and makes the token write that
  // was waiting. No second registration is needed for the setting to appear.
  delegate->releaseStartUpWrites();
  EXPECT_FALSE(devices.push.writesHeld);
  EXPECT_FALSE(devices.analytics.writesHeld);
  EXPECT_EQ(settings().text("token"), "0a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f9");
  // A later token is kept at once.
  devices.push.token = std::string(64, 'b');
  // The delegate is called directly, without a new registration. The token is already in lower
  // case, so the stored text equals it unchanged.
  delegate->didRegisterForRemoteNotificationsWithDeviceToken(*devices.push.token);
  EXPECT_EQ(settings().text("token"), std::string(64, 'b'));
}

TEST_F(LaunchRoadTest, ARefusedPushRegistrationLeavesTheTokenAbsent) {
  // An empty token makes the push double refuse the registration. The ImClient must then hear of
  // the failure and never get a token.
  devices.push.token.reset();
  launch();
  EXPECT_FALSE(settings().has("token"));
  EXPECT_TRUE(im.callsOf("registerDeviceToken").empty());
  EXPECT_FALSE(im.callsOf("didFailToRegisterForRemoteNotifications").empty());
}

TEST_F(LaunchRoadTest, EveryLifeCycleEventReachesTheImClient) {
  launch();
  // Watching starts after the launch, so posts made during the start-up are not counted.
  // clearCalls() does the same for the recorded events, didFinishLaunching among them.
  watch({"receiveRemoteNotificationchangeNumber", "messageNotificationchangeNumber"});
  im.clearCalls();
  delegate->enterBackground();
  delegate->enterForeground();
  delegate->becomeActive();
  delegate->receiveMemoryWarning();
  delegate->protectedDataWillBecomeUnavailable();
  delegate->protectedDataDidBecomeAvailable();
  delegate->terminate();
  // Background, foreground and termination come from the handler and from the observer.
  EXPECT_EQ(eventCount(im, ImAppEvent::willResignActive), 1);
  EXPECT_EQ(eventCount(im, ImAppEvent::didEnterBackground), 2);
  EXPECT_EQ(eventCount(im, ImAppEvent::willEnterForeground), 2);
  EXPECT_EQ(eventCount(im, ImAppEvent::didBecomeActive), 1);
  EXPECT_EQ(eventCount(im, ImAppEvent::didReceiveMemoryWarning), 1);
  EXPECT_EQ(eventCount(im, ImAppEvent::protectedDataWillBecomeUnavailable), 1);
  EXPECT_EQ(eventCount(im, ImAppEvent::protectedDataDidBecomeAvailable), 1);
  EXPECT_EQ(eventCount(im, ImAppEvent::willTerminate), 2);
  EXPECT_EQ(posts("receiveRemoteNotificationchangeNumber").size(), 2u);
  EXPECT_EQ(posts("messageNotificationchangeNumber").size(), 1u);
}

TEST_F(LaunchRoadTest, APushNoticeAsksBothTabsToRecount) {
  launch();
  // The first name is not the "receiveRemoteNotificationchangeNumber" used in the other tests.
  // Posts are matched by their exact text, so the two spellings cannot be exchanged.
  watch({"receiveRemoteNotificationchangeMesageNumber", "messageNotificationchangeNumber"});
  devices.push.deliverRemote(Json{{"aps", {{"alert", "新消息"}}}});
  EXPECT_EQ(posts("receiveRemoteNotificationchangeMesageNumber").size(), 1u);
  EXPECT_EQ(posts("messageNotificationchangeNumber").size(), 1u);
}

TEST_F(LaunchRoadTest, PaymentReturnsNeverReachTheSharingLibrary) {
  launch();
  // The sharing double would now accept an address if offered one, so its empty list below shows
  // that payment returns are picked out before sharing is asked.
  devices.share.handlesAddresses = true;
  EXPECT_TRUE(delegate->openUrl("qzv://safepay/?resultStatus=9000", "com.pay"));
  // The scheme, the capitals and the port all differ from the first address, yet this still counts
  // as a payment return. The host decides, whatever its case.
  EXPECT_TRUE(delegate->openUrl("other://SafePay:80/x", "com.pay"));
  EXPECT_EQ(devices.payment.returns.size(), 2u);
  EXPECT_TRUE(devices.share.openedAddresses.empty());

  EXPECT_TRUE(delegate->openUrl("wx3c9d1f0e7b2a4c68://oauth?code=1", "com.wechat"));
  devices.share.handlesAddresses = false;
  // The address is still offered to the sharing library, which brings its list to two, and its
  // refusal becomes the result of openUrl.
  EXPECT_FALSE(delegate->openUrl("qzv://platformId=wechat", "com.wechat"));
  EXPECT_EQ(devices.share.openedAddresses.size(), 2u);
  EXPECT_EQ(devices.payment.returns.size(), 2u);
}

class AutomaticSignInTest : public ShellFixture {
 protected:
  // The observers must be in place before launch(), because the automatic sign-in runs and posts
  // within it.
  void SetUp() override {
    settings().set("isFirst", Json("second"));
    watch({"loginStateChange", "receiveRemoteNotificationchangeNumber", "messageNotificationchangeNumber"});
  }
  static ImResult<ImLoginInfo> signedIn() { return ImLoginInfo{ImUserName("qzv10001")}; }
  // The error code is the same for each refusal, so tests that use this helper differ only in the
  // description.
  static ImResult<ImLoginInfo> refused(const char* description) {
    return ImError::make(ImErrorCode::wrongCredentials, description);
  }
};

TEST_F(AutomaticSignInTest, ASuccessfulStartWritesTheSignInFlagAndAsksForCounts) {
  im.scriptAutoLogin(signedIn(), signedIn());
  launch();
  EXPECT_EQ(settings().text("loginStatus"), "logined");
  EXPECT_EQ(im.callsOf("moveDataToNewDatabase").size(), 1u);
  EXPECT_EQ(im.callsOf("loadDataFromDatabase").size(), 1u);
  EXPECT_FALSE(posts("receiveRemoteNotificationchangeNumber").empty());
  EXPECT_FALSE(posts("messageNotificationchangeNumber").empty());
  EXPECT_EQ(im.callsOf("fetchMyGroups").size(), 1u);
  // A successful automatic sign-in is silent here: it writes the flag and asks for counts, but
  // does not post "loginStateChange".
  EXPECT_TRUE(posts("loginStateChange").empty());
}

TEST_F(AutomaticSignInTest, AFailedStartPresentsTheSignInStackOverTheMarket) {
  im.scriptAutoLogin(refused("expired"), refused("expired"));
  launch();
  auto changes = posts("loginStateChange");
  // Two refusals are scripted and two posts are expected. The first must carry an object that is
  // false, which differs from the sign-out post, where there is no object at all.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_TRUE(changes[0].hasObject);
  EXPECT_FALSE(changes[0].objectIsTrue);
  EXPECT_NE(root().router().stack("main"), nullptr);
  // The sign-in board lies in a presented stack over the market. In a later launch without
  // automatic sign-in, "login" becomes the front route instead.
  ASSERT_NE(presentedTop(), nullptr);
  EXPECT_EQ(presentedTop()->className(), LoginBoard_iPhone::declaredClass);
  EXPECT_FALSE(settings().has("loginStatus"));
}

// The code equals that of the failed start, so the text "Already logged" alone makes the
// difference. The outcome is neither failure nor success: no post, no sign-in stack, and no
// fetching of groups.
TEST_F(AutomaticSignInTest, AlreadyLoggedIsNoFailure) {
  im.scriptAutoLogin(refused("Already logged"), refused("Already logged"));
  launch();
  EXPECT_TRUE(posts("loginStateChange").empty());
  EXPECT_EQ(presentedTop(), nullptr);
  EXPECT_TRUE(im.callsOf("fetchMyGroups").empty());
}

}  // namespace
}  // namespace qzv::test
