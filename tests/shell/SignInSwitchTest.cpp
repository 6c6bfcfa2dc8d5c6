// The root board's switch between the signed-in and the signed-out client
// on "loginStateChange", and its answer to a sign-in on another device.
#include "accounts/CurrentUserStore.h"
#include "accounts/LoginBoard_iPhone.h"
#include "market/WearsModel.h"
#include "platform/store/CredentialStore.h"
#include "tests/shell/ShellFixture.h"

namespace qzv::test {
namespace {

// The launch runs before the login flag and the member are stored, so the shell starts without
// them and the tests move it into either state themselves.
class SignInSwitchTest : public ShellFixture {
 protected:
  void SetUp() override {
    settings().set("isFirst", Json("second"));
    launch();
    // As after a sign-in: the sign-out keeps this flag.
    settings().set("loginStatus", Json("logined"));
    // Two of these values come back in the checks: "小青" as the push nickname, and "QZV10001" in
    // lower case as the chat login name.
    app().shared<CurrentUserStore>().replace(
        Json{{"user_id", "10001"}, {"user_nick", "小青"}, {"user_hxid", "QZV10001"}, {"user_psw", "hx-secret"}});
    watch({"receiveRemoteNotificationchangeNumber", "loginStateChange"});
  }
  void fillMarketFilter() {
    for (const char* name : {"selectMarketName", "selectMinPrice", "selectMaxPrice", "selectType"})
      settings().set(name, Json("x"));
  }
  bool marketFilterEmpty() {
    for (const char* name : {"selectMarketName", "selectMinPrice", "selectMaxPrice", "selectType"})
      if (settings().has(name)) return false;
    return true;
  }
};

// The login stack and the filter are put in place first, so that the checks after the post show
// them being taken down and cleared, not a state that was there from the start.
TEST_F(SignInSwitchTest, YesWithAutomaticSignInShowsTheSignedInShell) {
  root().showLogin();
  settle();
  ASSERT_NE(presentedTop(), nullptr);
  fillMarketFilter();
  im.setAutoLoginEnabled(true);
  app().notifications().post("loginStateChange", true);
  settle();
  EXPECT_EQ(presentedTop(), nullptr);
  EXPECT_EQ(frontRoute(), "main");
  EXPECT_FALSE(tabbar().isHidden());
  EXPECT_EQ(screen.frame("#main-tab").y, 568 - 49);
  EXPECT_TRUE(screen.isVisible("#main-bg"));
  EXPECT_TRUE(marketFilterEmpty());
  EXPECT_FALSE(posts("receiveRemoteNotificationchangeNumber").empty());
  auto nicknames = im.callsOf("setPushNickname");
  ASSERT_EQ(nicknames.size(), 1u);
  EXPECT_EQ(nicknames[0].arguments.at("nickname"), "小青");
  EXPECT_TRUE(im.callsOf("updatePushOptions").empty());
}

// The signed-in client needs two things together: an object of true and automatic sign-in. Each
// case breaks one of them. The third posts no object at all, which is not the same call as posting
// false.
TEST_F(SignInSwitchTest, EveryOtherCaseCountsAsSignedOut) {
  struct Case {
    const char* what;
    bool autoLogin;
    std::optional<bool> object;
  };
  for (Case c : {Case{"YES without automatic sign-in", false, true}, Case{"NO", true, false},
                 Case{"no object", true, std::nullopt}}) {
    SCOPED_TRACE(c.what);
    // The rounds share one shell. Taking the login stack down and moving to "user" makes the
    // checks below depend on this round's post, not on the screen the round before left.
    root().hideRegister();
    root().router().open("user");
    settle();
    im.setAutoLoginEnabled(c.autoLogin);
    if (c.object)
      app().notifications().post("loginStateChange", *c.object);
    else
      app().notifications().post("loginStateChange");
    settle();
    EXPECT_EQ(frontRoute(), "main");
    ASSERT_NE(presentedTop(), nullptr);
    EXPECT_EQ(presentedTop()->className(), LoginBoard_iPhone::declaredClass);
    EXPECT_TRUE(im.callsOf("setPushNickname").empty());
  }
}

TEST_F(SignInSwitchTest, ShowLoginPresentsOneStackAtATime) {
  root().showLogin();
  settle();
  ViewController* first = root().presented();
  root().showLogin();
  settle();
  // The same pointer as before means that the second call neither replaced the stack nor put
  // another in its place.
  EXPECT_EQ(root().presented(), first);
  root().hideRegister();
  settle();
  EXPECT_EQ(root().presented(), nullptr);
}

TEST_F(SignInSwitchTest, TheTabBarSlidesOutWithoutHidingAndComesBack) {
  root().showTabbar();
  settle();
  root().hideTabbar();
  screen.advance(0.2);
  EXPECT_EQ(tabbar().frame().y, 568 - 49);  // the slide waits 0.2 seconds
  settle();
  // The hidden flag stays false after the slide, so the position alone tells that the bar is out:
  // 568 instead of 519.
  EXPECT_FALSE(tabbar().isHidden());
  EXPECT_EQ(tabbar().frame().y, 568);
  root().showTabbar();
  settle();
  EXPECT_EQ(tabbar().frame().y, 568 - 49);
}

class OtherDeviceTest : public SignInSwitchTest {};

TEST_F(OtherDeviceTest, TheAlertComesOnceUntilAButtonIsPressed) {
  im.raise([](ImClientDelegate& d) { d.didLoginFromOtherDevice(); });
  screen.runUntilIdle();
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->title(), "下线通知");
  EXPECT_EQ(alert()->message(), "您的账号在另一台手机登陆。");
  EXPECT_EQ(alert()->buttonTitles(), (std::vector<std::string>{"退出", "重新登陆"}));
  // The report itself logs off and keeps the device token bound, before a button is pressed. The
  // button then decides between signing in again and a second, unbinding logoff.
  EXPECT_EQ(im.callsOf("logoffAsync").at(0).arguments.at("unbindDeviceToken"), false);
  AlertDialog* first = alert();

  im.raise([](ImClientDelegate& d) { d.didLoginFromOtherDevice(); });
  screen.runUntilIdle();
  EXPECT_EQ(alert(), first);
  // Index 1 is "重新登陆" in the title list above, index 0 is "退出". This choice signs in with the
  // stored member, whose "QZV10001" is sent as "qzv10001".
  first->clickButton(1);
  screen.runUntilIdle();
  EXPECT_EQ(alert(), nullptr);
  EXPECT_EQ(im.callsOf("loginAsync").size(), 1u);
  auto logins = im.callsOf("login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].arguments.at("username"), "qzv10001");
  EXPECT_EQ(logins[0].arguments.at("hasPassword"), true);

  // After a button the next report shows the alert again.
  im.raise([](ImClientDelegate& d) { d.didLoginFromOtherDevice(); });
  screen.runUntilIdle();
  EXPECT_NE(alert(), nullptr);
}

TEST_F(OtherDeviceTest, LeavingUnbindsSignsOutAndClearsTheMember) {
  bool storeFilledWhileSwitching = false;
  // The order matters here: the store must still hold the member while observers of the post run,
  // and is emptied afterwards. At the end it is empty in either order, so it has to be read inside
  // the observer. The flag starts as false and would also stay so if nothing were posted.
  Observation watching = app().notifications().observe("loginStateChange", [&](const Notification&) {
    storeFilledWhileSwitching = app().shared<CurrentUserStore>().read().has_value();
  });
  im.raise([](ImClientDelegate& d) { d.didLoginFromOtherDevice(); });
  screen.runUntilIdle();
  ASSERT_NE(alert(), nullptr);
  root().router().open("user");
  alert()->clickButton(0);
  screen.runUntilIdle();
  settle();
  auto logoffs = im.callsOf("logoffAsync");
  // Entry 0 is the logoff made by the report, entry 1 the one made by the button.
  ASSERT_EQ(logoffs.size(), 2u);
  EXPECT_EQ(logoffs[1].arguments.at("unbindDeviceToken"), true);
  auto changes = posts("loginStateChange");
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FALSE(changes[0].hasObject);
  EXPECT_TRUE(storeFilledWhileSwitching);
  EXPECT_FALSE(app().shared<CurrentUserStore>().read());
  EXPECT_FALSE(app().shared<CredentialStore>().item(CurrentUserStore::passwordItem));
  EXPECT_EQ(frontRoute(), "main");
  ASSERT_NE(presentedTop(), nullptr);
  EXPECT_EQ(presentedTop()->className(), LoginBoard_iPhone::declaredClass);
}

}  // namespace
}  // namespace qzv::test
