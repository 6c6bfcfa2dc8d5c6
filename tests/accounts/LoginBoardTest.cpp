// The sign-in board as a person uses it: the checks before anything is
// sent, the sign-in and token replies, the instant-messaging sign-in with
// its three attempts, the calling code and the done key.
#include "accounts/CurrentUserStore.h"
#include "accounts/LoginBoard_iPhone.h"
#include "accounts/PrefixBoard_iPhone.h"
#include "accounts/PrefixCell_iPhone.h"
#include "accounts/RegisterBoard_iPhone.h"
#include "accounts/ForgetBoard_iPhone.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/view/Button.h"
#include "tests/accounts/AccountScreens.h"

namespace qzv::test {
namespace {

constexpr const char* loginMethod = "qzv.user.login.get";
constexpr const char* tokenMethod = "qzv.user.token.register";

class LoginBoardTest : public AccountScreens {
 protected:
  void SetUp() override {
    board = open<LoginBoard_iPhone>();
    // Watched after the board has opened, so posts made during opening are not counted.
    watch("loginStateChange");
    watch("receiveRemoteNotificationchangeNumber");
  }
  void fill(const std::string& phone, const std::string& password) {
    board->query("#phoneName").text(phone);
    board->query("#secureName").text(password);
  }
  // Server and chat answers are scripted before this call, since it also settles the requests it
  // causes.
  void signIn(const std::string& phone = "13900000000", const std::string& password = "123456") {
    fill(phone, password);
    ASSERT_TRUE(screen.tap("#commit"));
    settle();
  }
  // Covers both server steps, the login and the token registration that follows it; tests of a
  // failing step script the two separately.
  void acceptSignIn() {
    server.answerJson(loginMethod, success({{"user", memberRecord("10004", "QZV10004")}}));
    server.answerJson(tokenMethod, success({{"result", 1}}));
  }

  std::shared_ptr<LoginBoard_iPhone> board;
};

TEST_F(LoginBoardTest, InputChecksShowTheirTipAndSendNothing) {
  struct Case {
    const char* phone;
    const char* password;
    const char* tip;
  };
  // Phone cases carry a good password and password cases a good phone, so one check is at work in
  // each. 1380000000 has 10 digits and 138000000001 has 12, one on either side of the accepted 11;
  // 12800000000 has 11 but a beginning that is refused.
  for (Case c :
       {Case{"", "123456", "手机号不能空！"}, Case{"   ", "123456", "手机号不能空！"},
        Case{"12800000000", "123456", "手机号码格式有误！"}, Case{"1380000000", "123456", "手机号码格式有误！"},
        Case{"138000000001", "123456", "手机号码格式有误！"}, Case{"13800000000", "", "密码不能为空！"},
        Case{"13800000000", " \n ", "密码不能为空！"}}) {
    SCOPED_TRACE(std::string(c.phone) + " / " + c.password);
    fill(c.phone, c.password);
    ASSERT_TRUE(screen.tap("#commit"));
    // Read before settling, because the input checks answer at once, without a request.
    EXPECT_EQ(tip(), c.tip);
    settle();
    // Looked at after settling, so a request sent late would be found too.
    EXPECT_TRUE(requests(loginMethod).empty());
  }
}

TEST_F(LoginBoardTest, SendsTheTrimmedTextsWithCallingCodeOneUnderALoadingTip) {
  EXPECT_EQ(screen.text("#countryTitle"), "中国(86)");
  // With no reply coming, the board is still waiting after signIn has settled, and the loading tip
  // can be seen.
  server.answer(loginMethod, FakeReply::none());
  signIn(" 13900000000 ", "\t123456 ");
  ASSERT_EQ(sent(loginMethod), 1u);
  // "pid" carries the id of the calling-code record, not the code: 86 goes out as 1.
  EXPECT_EQ(lastField(loginMethod, "pid"), "1");
  EXPECT_EQ(lastField(loginMethod, "mobile"), "13900000000");
  EXPECT_EQ(lastField(loginMethod, "psw"), "123456");
  EXPECT_TRUE(loading());
  EXPECT_EQ(tip(), "正在加载");
}

TEST_F(LoginBoardTest, ASignInThatFailsOrIsRefusedSaysWhyAndRegistersNoToken) {
  struct Case {
    const char* what;
    FakeReply reply;
    const char* tip;
  };
  // A failed call and an unreadable reply give the board's general text, while a refusal shows the
  // server's "msgdetail". The last case is accepted as "Success" but has a null user, which the
  // board reads as a wrong name or password.
  for (const Case& c : {Case{"no answer but status 500", FakeReply::withStatus(500, "oops"), "登录失败！"},
                        Case{"not JSON", FakeReply::text("oops"), "登录失败！"},
                        Case{"refused", FakeReply::json(envelope("Failure", "该账号已被冻结")), "该账号已被冻结"},
                        Case{"wrong password", FakeReply::json(success({{"user", nullptr}})), "用户名或密码错误！"}}) {
    SCOPED_TRACE(c.what);
    server.answer(loginMethod, c.reply);
    signIn();
    EXPECT_EQ(tip(), c.tip);
    EXPECT_FALSE(loading());
    screen.advance(2);
    EXPECT_FALSE(loading()) << "the loading tip stays up";
    // An ended sign-in must not go on to the second step, nor leave a member stored.
    EXPECT_TRUE(requests(tokenMethod).empty());
    EXPECT_FALSE(app().shared<CurrentUserStore>().read());
  }
}

TEST_F(LoginBoardTest, TheTokenRegistrationCarriesTheFallbackTokenOnADeviceWithoutOne) {
  acceptSignIn();
  signIn();
  ASSERT_EQ(sent(tokenMethod), 1u);
  EXPECT_EQ(lastField(tokenMethod, "uid"), "10004");
  EXPECT_EQ(lastField(tokenMethod, "token"), app().settings().text("fallback_token"));

  // The token is looked up for each sign-in, so storing one between two of them changes the second
  // on the same board.
  settings().set("token", Json("5f2b6f0e1c3d4a5b6c7d8e9f0a1b2c3d4e5f60718293a4b5c6d7e8f901234567"));
  signIn();
  EXPECT_EQ(lastField(tokenMethod, "token"), "5f2b6f0e1c3d4a5b6c7d8e9f0a1b2c3d4e5f60718293a4b5c6d7e8f901234567");
}

TEST_F(LoginBoardTest, AFailedTokenRegistrationKeepsTheMemberButDoesNotSignIn) {
  server.answerJson(loginMethod, success({{"user", memberRecord("10004", "QZV10004")}}));
  // The login reply alone stores the member, so a failure in this second step leaves 10004 in the
  // store. The chat sign-in, "loginStatus" and the "loginStateChange" post come later and must all
  // be absent.
  server.answer(tokenMethod, FakeReply::withStatus(500, ""));
  signIn();
  EXPECT_EQ(tip(), "登录失败！");
  EXPECT_TRUE(im.callsOf("login").empty());
  EXPECT_EQ(app().shared<CurrentUserStore>().ownId(), "10004");
  EXPECT_FALSE(settings().has("loginStatus"));
  EXPECT_EQ(posts("loginStateChange"), 0);
}

TEST_F(LoginBoardTest, ATokenReplyThatIsNoSuccessStillLeadsToTheChatSignIn) {
  server.answerJson(loginMethod, success({{"user", memberRecord("10004", "QZV10004")}}));
  // A refusal is still a reply. Unlike the status 500 of the test above, it does not stop the
  // sign-in.
  server.answerJson(tokenMethod, envelope("Failure", "token refused"));
  signIn();
  EXPECT_EQ(im.callsOf("login").size(), 1u);
  EXPECT_EQ(posts("loginStateChange"), 1);
}

// What the instant-messaging service answers to each attempt, in order, and
// what the member should end with.
struct ImOutcomes {
  // Also serves as the test's name in the suite, so it may hold only letters, digits and
  // underscores.
  const char* what;
  std::vector<bool> answers;  // true: that attempt succeeds
  // The login calls expected, which may be fewer than the answers scripted.
  std::size_t attempts;
  bool signedIn;
};

// GoogleTest finds this overload by the argument's type and prints the case by name instead of as
// raw bytes.
void PrintTo(const ImOutcomes& outcomes, std::ostream* out) { *out << outcomes.what; }

class LoginBoardImTest : public LoginBoardTest, public ::testing::WithParamInterface<ImOutcomes> {};

TEST_P(LoginBoardImTest, SignsInToTheChatServiceWithUpToThreeAttempts) {
  const ImOutcomes& outcomes = GetParam();
  // Queued in order, one answer for each attempt.
  for (bool succeeds : outcomes.answers) {
    if (succeeds)
      im.scriptLogin(ImLoginInfo{ImUserName("qzv10004")});
    else
      im.scriptLogin(ImError::make(ImErrorCode::wrongCredentials, "wrong"));
  }
  // Set beforehand so that both outcomes can be told apart: a completed sign-in removes it, and a
  // failed one leaves it.
  settings().setPlain("showTab", Json("1"));
  acceptSignIn();
  // A password unlike the default one, so that finding it in the log can only come from this
  // sign-in.
  signIn("13900000000", "s3cret-pass");

  auto logins = im.callsOf("login");
  ASSERT_EQ(logins.size(), outcomes.attempts);
  // The member record holds "QZV10004", but the chat service is given the name in lower case.
  EXPECT_EQ(logins.front().arguments.at("username"), "qzv10004");
  EXPECT_EQ(logins.front().arguments.at("hasPassword"), true);
  EXPECT_EQ(im.callsOf("loginAsync").size(), outcomes.attempts);  // none of them waits
  auto logoffs = im.callsOf("logoffAsync");
  // One log-off however many attempts follow; it belongs to the sign-in as a whole, not to each
  // attempt.
  ASSERT_EQ(logoffs.size(), 1u);
  EXPECT_EQ(logoffs.front().arguments.at("unbindDeviceToken"), false);
  EXPECT_EQ(posts("receiveRemoteNotificationchangeNumber"), 1);

  // The post, automatic login, "loginStatus" and the removal of "showTab" go together and depend
  // on the chat sign-in. The "receiveRemoteNotificationchangeNumber" post above is expected once
  // in either outcome.
  EXPECT_EQ(posts("loginStateChange"), outcomes.signedIn ? 1 : 0);
  EXPECT_EQ(im.isAutoLoginEnabled(), outcomes.signedIn);
  EXPECT_EQ(settings().text("loginStatus"), outcomes.signedIn ? "logined" : "");
  EXPECT_EQ(settings().plainValue("showTab").has_value(), !outcomes.signedIn);
  if (!outcomes.signedIn) {
    EXPECT_EQ(tip(), "聊天服务连接失败");
  }
  EXPECT_FALSE(loading());

  // The typed password, the chat password from the member record and the fallback token must stay
  // out of the log, after failed attempts as well.
  const std::string log = app().log().text();
  for (const char* secret : {"s3cret-pass", "hx-10004"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
  EXPECT_EQ(log.find(app().settings().text("fallback_token")), std::string::npos);
}

// FailThreeTimes has a fourth answer that would succeed. With 3 attempts expected, it must stay
// unused, which shows that the board gives up there.
INSTANTIATE_TEST_SUITE_P(Outcomes, LoginBoardImTest,
                         ::testing::Values(ImOutcomes{"First", {true}, 1, true},
                                           ImOutcomes{"FailFailSucceed", {false, false, true}, 3, true},
                                           ImOutcomes{"FailThreeTimes", {false, false, false, true}, 3, false}),
                         [](const ::testing::TestParamInfo<ImOutcomes>& info) { return std::string(info.param.what); });

TEST_F(LoginBoardTest, EachChatSignInStartsWhenTheOneBeforeFailedAndTheScreenRunsMeanwhile) {
  im.scriptLogin(ImError::make(ImErrorCode::wrongCredentials, "wrong"));
  im.scriptLogin(ImError::make(ImErrorCode::wrongCredentials, "wrong"));
  im.scriptLogin(ImLoginInfo{ImUserName("qzv10004")});
  // Answers now wait for releaseHeld, so the loop can look at the state between two attempts.
  im.setTiming(ScriptedImClient::Timing::held);
  acceptSignIn();
  // Returns although the chat answer is still held, so waiting for it does not block the main
  // loop.
  signIn();
  for (std::size_t attempt = 1; attempt <= 3; ++attempt) {
    SCOPED_TRACE(attempt);
    // In round 2, for example, exactly two calls exist: the second began only after the first
    // failure was released, and the third has not begun.
    EXPECT_EQ(im.callsOf("loginAsync").size(), attempt);
    EXPECT_EQ(posts("loginStateChange"), 0);
    im.releaseHeld();
    settle();
  }
  // The third answer was a success, so no further attempt may follow it.
  EXPECT_EQ(im.callsOf("loginAsync").size(), 3u);
  EXPECT_EQ(posts("loginStateChange"), 1);
  EXPECT_EQ(settings().text("loginStatus"), "logined");
}

TEST_F(LoginBoardTest, AChosenCallingCodeShowsAtOnceAndGoesWithTheNextSignIn) {
  server.answerJson(
      "qzv.mobile.prefix.get",
      success({{"mobilePrefixArray",
                {{{"pre_id", 1}, {"first_letter", "Z"}, {"area", {{"area_name", "中国"}}}, {"area_code", "86"}},
                 {{"pre_id", 7}, {"first_letter", "X"}, {"area", {{"area_name", "香港"}}}, {"area_code", "852"}}}}}));
  ASSERT_TRUE(screen.tap("#countryButton"));
  settle();
  auto* picker = top<PrefixBoard_iPhone>();
  ASSERT_NE(picker, nullptr);
  // The codes are rows inside the list's first cell, so the choice is made on that cell and not on
  // the list.
  auto* cell = dynamic_cast<PrefixCell_iPhone*>(picker->prefixList()->cellAt(0));
  ASSERT_NE(cell, nullptr);
  // Index 1 is the second code of the reply, the one with "pre_id" 7 and area code 852.
  cell->selectRow(1, 0);
  settle();
  // The same board instance has to come back, since the chosen code is kept there for the next
  // sign-in.
  EXPECT_EQ(top<LoginBoard_iPhone>(), board.get());
  EXPECT_EQ(screen.text("#countryTitle"), "香港(852)");
  server.answer(loginMethod, FakeReply::none());
  signIn();
  // Again the record's id is sent and not the 852 shown in the title.
  EXPECT_EQ(lastField(loginMethod, "pid"), "7");
}

TEST_F(LoginBoardTest, TheDoneKeyCoversTheNumberPadOfThePhoneFieldOnly) {
  ASSERT_TRUE(screen.tap("#phoneName"));
  // Gives the keyboard time to come up before the key is looked for.
  screen.advance(0.3);
  Button* key = board->doneInKeyboardButton();
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->superview(), app().shared<KeyboardMonitor>().keyboardView());
  EXPECT_FALSE(key->isHidden());
  EXPECT_EQ(key->currentTitle(), "完成");
  Rect onScreen = key->frameInWindow();
  EXPECT_EQ(onScreen.x, 0);
  // 568 - 53 puts the key's top at 515 in window coordinates, against the left edge.
  EXPECT_EQ(onScreen.y, 568 - 53);
  EXPECT_EQ(onScreen.width, 106);

  ASSERT_TRUE(screen.tap("#secureName"));
  // Moving to the password field hides the key without discarding it, so the same object can show
  // again when the phone field is chosen.
  EXPECT_TRUE(key->isHidden());
  ASSERT_TRUE(screen.tap("#phoneName"));
  EXPECT_FALSE(key->isHidden());

  // Tapped by position, because the key sits in the keyboard's view and not among the board's own
  // views.
  screen.tapAt(key->frameInWindow().center());
  screen.advance(0.3);
  EXPECT_FALSE(app().shared<KeyboardMonitor>().isShown());
  // Closing the keyboard detaches the key instead of only hiding it. The object is still read
  // here, so it must outlive its place on the keyboard.
  EXPECT_EQ(key->superview(), nullptr);
}

TEST_F(LoginBoardTest, AfterTheBoardDisappearedOnceThePhoneFieldHasNoDoneKey) {
  // The code picker needs no content here; opening it and going back only serves to make the
  // sign-in board disappear once.
  server.answer("qzv.mobile.prefix.get", FakeReply::none());
  ASSERT_TRUE(screen.tap("#countryButton"));
  settle();
  ASSERT_TRUE(tapBar(BarSide::left));
  settle();
  ASSERT_EQ(top<LoginBoard_iPhone>(), board.get());
  // The board lets go of its key on disappearing and makes no new one on its return.
  EXPECT_EQ(board->doneInKeyboardButton(), nullptr);
  ASSERT_TRUE(screen.tap("#phoneName"));
  screen.advance(0.3);
  View* keyboard = app().shared<KeyboardMonitor>().keyboardView();
  ASSERT_NE(keyboard, nullptr);
  // The board's null pointer would not reveal a key left behind on the keyboard, so the keyboard's
  // own buttons are searched by title.
  for (const auto& child : keyboard->subviews()) {
    if (auto* button = dynamic_cast<Button*>(child.get())) {
      EXPECT_NE(button->currentTitle(), "完成");
    }
  }
}

TEST_F(LoginBoardTest, OpensRegistrationAndRecovery) {
  ASSERT_TRUE(tapBar(BarSide::right));
  settle();
  EXPECT_NE(top<RegisterBoard_iPhone>(), nullptr);
  // Goes back first, because "#forgetButton" belongs to the sign-in board beneath.
  ASSERT_TRUE(tapBar(BarSide::left));
  settle();
  ASSERT_TRUE(screen.tap("#forgetButton"));
  settle();
  EXPECT_NE(top<ForgetBoard_iPhone>(), nullptr);
}

}  // namespace
}  // namespace qzv::test
