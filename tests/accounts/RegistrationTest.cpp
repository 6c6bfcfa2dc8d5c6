// Registration as a person goes through it, step by step from the sign-in
// board: the nickname, the photo, gender and birthday, the phone number
// and password, and the SMS code with the account creation and the
// sign-in that follows.
#include "accounts/CurrentUserStore.h"
#include "accounts/LoginBoard_iPhone.h"
#include "accounts/RegisterBoard_iPhone.h"
#include "accounts/RegisterOneBoard_iPhone.h"
#include "accounts/RegisterThreeBoard_iPhone.h"
#include "accounts/RegisterTwoBoard_iPhone.h"
#include "common/Base64.h"
#include "platform/core/Utf16.h"
#include "platform/store/Files.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/TextField.h"
#include "platform/ui/wheel/WheelPicker.h"
#include "shell/Agreement_Board_iPhone.h"
#include "tests/accounts/AccountScreens.h"
#include "tests/support/DeviceZone.h"

#include <chrono>
#include <filesystem>

namespace qzv::test {
namespace {

constexpr const char* nickMethod = "qzv.user.nick.check";
constexpr const char* mobileMethod = "qzv.user.mobile.check";
constexpr const char* smsMethod = "qzv.user.regist.sms";
constexpr const char* createMethod = "qzv.user.info.add";
constexpr const char* tokenMethod = "qzv.user.token.register";

// Every test starts with the sign-in board at the bottom of the stack and lays the registration
// steps on top, by tapping through them or directly with push. A direct push skips the earlier
// steps, so the keys those would have saved must be set by hand.
class RegistrationTest : public AccountScreens {
 protected:
  void SetUp() override {
    signInBoard = open<LoginBoard_iPhone>();
    // Watched before a test acts, so that posts() can later show that a notification was not sent
    // as well as that it was.
    watch("loginStateChange");
    watch("receiveRemoteNotificationchangeNumber");
  }
  // Null when the selector leads to no Button, so check the result before using it.
  Button* button(const char* selector) { return dynamic_cast<Button*>(screen.find(selector)); }
  // Sets the registration keys steps 1 to 3 leave behind.
  void keysOfStepsOneToThree() {
    settings().set("regNick", Json("小新"));
    settings().set("regGid", Json(2));
    settings().set("regBirthday", Json("1995-05-05"));
    settings().set("regImg", Json("/9j/AAAA"));
    settings().set("regMobile", Json("13900000000"));
    // The password alone goes to the credential store, the same split the test of step 3 demands.
    // regPid is not among these keys, so a test that checks the pid sent has to set it itself.
    credentials().setItem("regPsw", "s3cret-pass");
  }

  std::shared_ptr<LoginBoard_iPhone> signInBoard;
};

TEST_F(RegistrationTest, StepOneChecksTheNicknameBeforeAskingTheServer) {
  ASSERT_TRUE(tapBar(BarSide::right));
  settle();
  auto* step = top<RegisterBoard_iPhone>();
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->navigationItem().title(), "输入昵称");
  struct Case {
    const char* nick;
    const char* tip;
  };
  // "一二" is refused here while "中文", also two characters, passes further down, so the limit is not
  // a plain count of characters. "abc" and "abcd" mark the border for Latin letters, three against
  // four.
  for (Case c : {Case{"", "昵称不能为空！"}, Case{"  \n", "昵称不能为空！"}, Case{"ab", "昵称不能少于2个字或4个字符！"},
                 Case{"一二", "昵称不能少于2个字或4个字符！"}, Case{"abc", "昵称不能少于2个字或4个字符！"}}) {
    SCOPED_TRACE(c.nick);
    step->query("#nickName").text(c.nick);
    ASSERT_TRUE(screen.tap("#next"));
    EXPECT_EQ(tip(), c.tip);
  }
  // Settling first gives a request time to go out; without it the empty list could merely mean
  // "not yet".
  settle();
  EXPECT_TRUE(requests(nickMethod).empty());

  server.answerJson(nickMethod, success({{"result", 1}}));
  // Both nicknames are accepted ones, and the padded one shows that the trimmed form is what gets
  // sent and what gets saved. Each round ends with the left bar button, because the next one types
  // into step 1 again.
  for (const char* nick : {" 中文 ", "abcd"}) {
    SCOPED_TRACE(nick);
    step->query("#nickName").text(nick);
    ASSERT_TRUE(screen.tap("#next"));
    settle();
    EXPECT_EQ(lastField(nickMethod, "nick"), trimWhitespace(nick));
    ASSERT_NE(top<RegisterOneBoard_iPhone>(), nullptr);
    EXPECT_EQ(settings().text("regNick"), trimWhitespace(nick));
    ASSERT_TRUE(tapBar(BarSide::left));
    settle();
  }
}

TEST_F(RegistrationTest, StepOneSendsOneCheckAtATimeAndKeepsTheNicknameItChecked) {
  auto* step = push<RegisterBoard_iPhone>();
  // With no reply the first check stays open, so the second press, with another nickname in the
  // field, falls into the wait and must not send anything.
  server.answer(nickMethod, FakeReply::none());
  step->query("#nickName").text("中文");
  ASSERT_TRUE(screen.tap("#next"));
  step->query("#nickName").text("改了的名字");
  ASSERT_TRUE(screen.tap("#next"));
  settle();
  EXPECT_EQ(sent(nickMethod), 1u);

  // The check times out: nothing stays blocked, and the next press asks again.
  screen.advance(29.8);
  EXPECT_EQ(tip(), "网络错误！");
  server.answerJson(nickMethod, success({{"result", 1}}));
  step->query("#nickName").text("中文");
  ASSERT_TRUE(screen.tap("#next"));
  // The field is changed while the check of "中文" is still out. The name saved has to be the one
  // the server judged, not the one in the field when the reply arrives.
  step->query("#nickName").text("没检查过");
  ASSERT_TRUE(screen.tap("#next"));
  settle();
  // One request from the timed-out round and one from this round; the press with the changed text
  // added none.
  EXPECT_EQ(sent(nickMethod), 2u);
  EXPECT_EQ(settings().text("regNick"), "中文");
}

TEST_F(RegistrationTest, StepOneRefusesANicknameTheServerDoesNotAccept) {
  auto* step = push<RegisterBoard_iPhone>();
  // The server can refuse in two ways: a Failure envelope, or a success envelope whose result is
  // 0. Both must give the same tip, leave step 1 on top and save no nickname.
  for (const Json& reply : {envelope("Failure", "改昵称已被注册", {{"result", 0}}), success({{"result", 0}})}) {
    server.answerJson(nickMethod, reply);
    step->query("#nickName").text("小青小青");
    ASSERT_TRUE(screen.tap("#next"));
    settle();
    EXPECT_EQ(tip(), "改昵称已被注册");
    EXPECT_EQ(top<RegisterBoard_iPhone>(), step);
    EXPECT_FALSE(settings().has("regNick"));
  }
}

TEST_F(RegistrationTest, StepTwoNeedsAPhotoThenABirthdayAndKeepsThemWithTheGender) {
  auto* step = push<RegisterOneBoard_iPhone>();
  EXPECT_EQ(step->navigationItem().title(), "完善个人信息");
  ASSERT_TRUE(screen.tap("#next"));
  EXPECT_EQ(tip(), "头像不能为空！");

  // A birthday alone is not enough: the photo is checked first.
  DeviceZone westOfGreenwich("America/Los_Angeles");
  ASSERT_TRUE(screen.tap("#birthName"));
  auto* field = dynamic_cast<TextField*>(screen.find("#birthName"));
  auto* wheel = dynamic_cast<WheelPicker*>(field->inputView().get());
  ASSERT_NE(wheel, nullptr);
  ASSERT_TRUE(wheel->isDateMode());
  // sys_days stands for midnight UTC. In the Los Angeles zone set above, that instant on 5 May is
  // still 17:00 on 4 May, so writing the date in local time would give 1995-05-04.
  wheel->setDate(std::chrono::sys_days(std::chrono::year(1995) / 5 / 20));
  // Only the day moves, from 20 to 5: counted from zero, row 4 is the fifth day and column 2 the
  // third wheel.
  wheel->spin(4, 2);
  EXPECT_EQ(field->text(), "1995-05-05") << "the date chosen is the date written";
  ASSERT_TRUE(screen.tap("#next"));
  EXPECT_EQ(tip(), "头像不能为空！");

  devices.photos.nextPick = FakePhotoLibrary::picture(Bitmap(60, 40, 4));
  ASSERT_TRUE(screen.tap("#takePhoto"));
  EXPECT_EQ(screen.sheetChoices(), (std::vector<std::string>{"拍照", "从相册选择", "取消"}));
  ASSERT_TRUE(screen.chooseSheet("从相册选择"));
  screen.runUntilIdle();
  ASSERT_EQ(devices.photos.picks.size(), 1u);
  EXPECT_EQ(devices.photos.picks[0].source, MediaSource::photoLibrary);
  EXPECT_TRUE(devices.photos.picks[0].allowsEditing);
  // The picked photo is kept as a file on disk. The next test relies on this when it checks that a
  // new step 2 removes the file.
  EXPECT_TRUE(std::filesystem::exists(step->photoFile()));

  ASSERT_TRUE(screen.tap("#womenButton"));
  // The two buttons exclude each other, so choosing one has to deselect the other. The choice is
  // saved below as regGid 2.
  EXPECT_TRUE(button("#womenButton")->isSelected());
  EXPECT_FALSE(button("#manButton")->isSelected());
  ASSERT_TRUE(screen.tap("#next"));
  settle();
  ASSERT_NE(top<RegisterTwoBoard_iPhone>(), nullptr);
  EXPECT_EQ(settings().text("regBirthday"), "1995-05-05");
  EXPECT_EQ(settings().value("regGid"), Json(2));
  Bytes jpeg = dataWithBase64EncodedString(settings().text("regImg"));
  // The size is asserted before the bytes are read, since a text that fails to decode could leave
  // nothing to index. FF D8 is the marker each JPEG begins with.
  ASSERT_GE(jpeg.size(), 2u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  // Some Base64 encoders wrap their lines; the saved text has to be one unbroken line.
  EXPECT_EQ(settings().text("regImg").find('\n'), std::string::npos);
}

TEST_F(RegistrationTest, StepTwoWithAPhotoButNoBirthdayAsksForTheBirthday) {
  auto* step = push<RegisterOneBoard_iPhone>();
  EXPECT_EQ(step->gender(), RegisterOneBoard_iPhone::man);
  // The path is copied now because the left bar button takes this board off the stack, and step is
  // not used after that.
  const std::filesystem::path photo = step->photoFile();
  // With the saved album as the only source, the sheet has to drop the camera choice and still
  // offer the album.
  devices.photos.available = {MediaSource::savedPhotosAlbum};
  devices.photos.nextPick = FakePhotoLibrary::picture(Bitmap(30, 30, 4));
  ASSERT_TRUE(screen.tap("#takePhoto"));
  EXPECT_EQ(screen.sheetChoices(), (std::vector<std::string>{"从相册选择", "取消"})) << "no camera";
  ASSERT_TRUE(screen.chooseSheet("从相册选择"));
  screen.runUntilIdle();
  ASSERT_TRUE(screen.tap("#next"));
  EXPECT_EQ(tip(), "生日不能为空！");

  // Back to step 1 and into a new step 2: the photo is asked for again.
  ASSERT_TRUE(tapBar(BarSide::left));
  settle();
  // Leaving step 2 keeps the file; it is opening a new step 2 that deletes it. Both halves are
  // checked, so moving the deletion to the way out would fail here.
  ASSERT_TRUE(std::filesystem::exists(photo));
  push<RegisterOneBoard_iPhone>();
  EXPECT_FALSE(std::filesystem::exists(photo));
  ASSERT_TRUE(screen.tap("#next"));
  EXPECT_EQ(tip(), "头像不能为空！");
}

TEST_F(RegistrationTest, StepThreeChecksNumberAndPasswordThenAsksTheServer) {
  // Leftovers of an earlier registration. Opening step 3 has to drop the old number, and the old
  // pid 7 must not reach the request, which is expected to carry 1 for 中国(86).
  settings().set("regMobile", Json("old"));
  settings().set("regPid", Json(7));
  auto* step = push<RegisterTwoBoard_iPhone>();
  EXPECT_EQ(screen.text("#countryTitle"), "中国(86)");
  EXPECT_EQ(settings().text("countryTitle"), "中国(86)");
  EXPECT_FALSE(settings().has("regMobile"));
  struct Case {
    const char* phone;
    const char* password;
    const char* tip;
  };
  // " 12345 " is seven characters as typed but five once trimmed, so the length is measured after
  // trimming. "1390000000" is one digit short, and "12012345678" has the right length but a prefix
  // that is refused.
  for (Case c :
       {Case{" ", "123456", "手机号不能为空！"}, Case{"12012345678", "123456", "手机号码格式有误！"},
        Case{"1390000000", "123456", "手机号码格式有误！"}, Case{"13900000000", "  ", "密码不能为空！"},
        Case{"13900000000", "12345", "密码不能少于6位！"}, Case{"13900000000", " 12345 ", "密码不能少于6位！"}}) {
    SCOPED_TRACE(std::string(c.phone) + " / " + c.password);
    step->query("#phoneName").text(c.phone);
    step->query("#secureName").text(c.password);
    ASSERT_TRUE(screen.tap("#next"));
    EXPECT_EQ(tip(), c.tip);
  }
  settle();
  EXPECT_TRUE(requests(mobileMethod).empty());

  server.answerJson(mobileMethod, success({{"result", 1}}));
  step->query("#phoneName").text(" 13900000000 ");
  step->query("#secureName").text(" 123456 ");
  ASSERT_TRUE(screen.tap("#next"));
  // Read before settling, while the reply is still to come; afterwards the next board is already
  // on top.
  EXPECT_TRUE(loading());
  settle();
  EXPECT_EQ(lastField(mobileMethod, "pid"), "1");
  EXPECT_EQ(lastField(mobileMethod, "mobile"), "13900000000");
  EXPECT_EQ(settings().text("regPid"), "1");
  ASSERT_NE(top<RegisterThreeBoard_iPhone>(), nullptr);
  EXPECT_EQ(settings().text("regMobile"), "13900000000");
  // The password is saved trimmed and in the credential store only; the settings must not hold a
  // copy.
  EXPECT_EQ(credentials().item("regPsw"), "123456");
  EXPECT_FALSE(settings().has("regPsw"));
}

TEST_F(RegistrationTest, StepThreeOpensTheServiceAgreementAndShowsAChosenCallingCodeOnReturn) {
  push<RegisterTwoBoard_iPhone>();
  ASSERT_TRUE(screen.tap("#ruleButton"));
  settle();
  ASSERT_NE(top<Agreement_Board_iPhone>(), nullptr);
  // Both keys change while the agreement covers step 3, as if a calling code had been chosen
  // meanwhile. Coming back must show and use them, whereas opening step 3 afresh sets China again.
  settings().set("countryTitle", Json("香港(852)"));
  settings().set("regPid", Json(7));
  ASSERT_TRUE(tapBar(BarSide::left));
  settle();
  ASSERT_NE(top<RegisterTwoBoard_iPhone>(), nullptr);
  EXPECT_EQ(screen.text("#countryTitle"), "香港(852)");
  // Only the fields of the request matter here, so it is left without a reply and step 3 stays on
  // top.
  server.answer(mobileMethod, FakeReply::none());
  top<RegisterTwoBoard_iPhone>()->query("#phoneName").text("13900000000");
  top<RegisterTwoBoard_iPhone>()->query("#secureName").text("123456");
  ASSERT_TRUE(screen.tap("#next"));
  settle();
  EXPECT_EQ(lastField(mobileMethod, "pid"), "7");
}

TEST_F(RegistrationTest, StepThreeRefusesANumberTheServerDoesNotAccept) {
  auto* step = push<RegisterTwoBoard_iPhone>();
  struct Case {
    const char* what;
    FakeReply reply;
    const char* tip;
  };
  // A refusal gives the board's own tip even when the server sends a text, as the second case
  // does; only an unreachable server gives the network tip.
  for (const Case& c : {Case{"result 0", FakeReply::json(success({{"result", 0}})), "手机号码无效！"},
                        Case{"refused", FakeReply::json(envelope("Failure", "该手机号已注册")), "手机号码无效！"},
                        Case{"unreachable", FakeReply::withStatus(502, ""), "网络错误！"}}) {
    SCOPED_TRACE(c.what);
    server.answer(mobileMethod, c.reply);
    step->query("#phoneName").text("13800000000");
    step->query("#secureName").text("123456");
    ASSERT_TRUE(screen.tap("#next"));
    settle();
    EXPECT_EQ(tip(), c.tip);
    EXPECT_EQ(top<RegisterTwoBoard_iPhone>(), step);
    // Nothing may be saved for a refused number, neither the number nor the password, or step 4
    // could go on with them.
    EXPECT_FALSE(settings().has("regMobile"));
    EXPECT_FALSE(credentials().item("regPsw"));
    // The same board is pressed again in the next case, so the loading tip must be gone by then.
    screen.advance(2);
    EXPECT_FALSE(loading());
  }
}

TEST_F(RegistrationTest, StepFourCountsDownSixtySecondsAfterACodeWasSent) {
  keysOfStepsOneToThree();
  settings().set("countryTitle", Json("中国(86)"));
  auto* step = push<RegisterThreeBoard_iPhone>();
  // The line is put together from two keys: the 86 inside the brackets of countryTitle and the
  // number in regMobile.
  EXPECT_EQ(screen.text("#phone"), "验证码发送到(+86)13900000000");
  Button* code = button("#codeButton");
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->currentTitle(), "点击发送");

  server.answer(smsMethod, FakeReply::none());
  ASSERT_TRUE(screen.tap("#codeButton"));
  // The button is disabled by the press itself, not by the reply. The second tap is not asserted,
  // as a disabled button need not accept it; the request count decides.
  EXPECT_FALSE(code->isEnabled());
  screen.tap("#codeButton");
  settle();
  EXPECT_EQ(sent(smsMethod), 1u) << "no second request while one is out";
  EXPECT_EQ(lastField(smsMethod, "mobile"), "13900000000");
  screen.advance(29.8);
  EXPECT_EQ(tip(), "网络错误！");
  EXPECT_TRUE(code->isEnabled());

  // A reply with result 0 counts as a failure: no countdown starts and the button can be pressed
  // again at once.
  server.answerJson(smsMethod, success({{"result", 0}}));
  ASSERT_TRUE(screen.tap("#codeButton"));
  settle();
  EXPECT_EQ(tip(), "发送失败！");
  EXPECT_TRUE(code->isEnabled());

  server.answerJson(smsMethod, success({{"result", 1}, {"code", "654321"}}));
  ASSERT_TRUE(screen.tap("#codeButton"));
  // A short, exact advance instead of settle() keeps the countdown's time known. The titles are
  // then read at 1.05 s (59), 59.05 s (1), 60.05 s (0, still disabled) and 61.05 s, when the
  // button is free again.
  screen.advance(0.05);
  EXPECT_EQ(tip(), "发送成功！");
  EXPECT_FALSE(code->isEnabled());
  screen.advance(1);
  EXPECT_EQ(code->currentTitle(), "59秒后重发");
  screen.advance(58);
  EXPECT_EQ(code->currentTitle(), "1秒后重发");
  screen.advance(1);
  EXPECT_EQ(code->currentTitle(), "0秒后重发");
  EXPECT_FALSE(code->isEnabled());
  screen.advance(1);
  EXPECT_EQ(code->currentTitle(), "点击发送");
  EXPECT_TRUE(code->isEnabled());
  EXPECT_EQ(step->index(), 0);
  // The reply carried the code itself, and it must not end up in the log.
  EXPECT_EQ(app().log().text().find("654321"), std::string::npos);
}

TEST_F(RegistrationTest, StepFourCreatesTheAccountWithTheTypedCodeAndSignsIn) {
  keysOfStepsOneToThree();
  settings().set("regPid", Json("1"));
  push<RegisterThreeBoard_iPhone>();
  auto* step = top<RegisterThreeBoard_iPhone>();
  step->query("#codeName").text("  ");
  ASSERT_TRUE(screen.tap("#commit"));
  EXPECT_EQ(tip(), "输入的验证码不正确！");
  settle();
  EXPECT_TRUE(requests(createMethod).empty());

  // The two replies form a chain: the created user is stored first, and its id then goes out as
  // the uid of the token registration.
  server.answerJson(createMethod, success({{"result", 1}, {"user", memberRecord("10004", "QZV10004")}}));
  server.answerJson(tokenMethod, success({{"result", 1}}));
  step->query("#codeName").text(" 123456 ");
  ASSERT_TRUE(screen.tap("#commit"));
  EXPECT_TRUE(loading());
  settle();

  ASSERT_EQ(sent(createMethod), 1u);
  const RecordedRequest creation = requests(createMethod).front();
  // The creation has a far longer limit than the nickname check, which has timed out after some 30
  // seconds in the test above.
  EXPECT_EQ(creation.timeout, seconds(300));
  // Each saved key goes out under a shorter name. The gender, saved as the number 2, arrives as
  // the text "2", and the typed code arrives without its spaces.
  for (auto [key, value] : std::initializer_list<std::pair<const char*, const char*>>{{"nick", "小新"},
                                                                                      {"gid", "2"},
                                                                                      {"pid", "1"},
                                                                                      {"mobile", "13900000000"},
                                                                                      {"psw", "s3cret-pass"},
                                                                                      {"birthday", "1995-05-05"},
                                                                                      {"img", "/9j/AAAA"},
                                                                                      {"smscode", "123456"}}) {
    ASSERT_NE(creation.field(key), nullptr) << key;
    EXPECT_EQ(*creation.field(key), value) << key;
  }
  EXPECT_EQ(app().shared<CurrentUserStore>().ownId(), "10004");
  EXPECT_EQ(lastField(tokenMethod, "uid"), "10004");
  EXPECT_EQ(lastField(tokenMethod, "token"), app().settings().text("fallback_token"));
  auto nick = im.callsOf("setPushNickname");
  ASSERT_EQ(nick.size(), 1u);
  EXPECT_EQ(nick[0].arguments.at("nickname"), "小新");

  // Only this board acts on its token reply: the sign-in board beneath,
  // which observes the same model, signs in to nothing and posts nothing.
  EXPECT_EQ(im.callsOf("logoffAsync").size(), 1u);
  EXPECT_EQ(im.callsOf("loginAsync").size(), 1u);
  ASSERT_EQ(im.callsOf("login").size(), 1u);
  // The record holds QZV10004, but the chat service is given the name in lower case.
  EXPECT_EQ(im.callsOf("login")[0].arguments.at("username"), "qzv10004");
  EXPECT_EQ(posts("receiveRemoteNotificationchangeNumber"), 0);
  EXPECT_EQ(posts("loginStateChange"), 1);
  EXPECT_EQ(settings().text("loginStatus"), "logined");
  EXPECT_TRUE(im.isAutoLoginEnabled());
  for (const char* secret : {"s3cret-pass", "hx-10004"})
    EXPECT_EQ(app().log().text().find(secret), std::string::npos) << secret;
}

TEST_F(RegistrationTest, StepFourShowsWhyTheAccountWasNotCreated) {
  keysOfStepsOneToThree();
  auto* step = push<RegisterThreeBoard_iPhone>();
  struct Case {
    const char* what;
    FakeReply reply;
    const char* tip;
  };
  // Unlike step 3, a Failure envelope shows the server's own text here, so the person learns that
  // the code was wrong. A result of 0 without such a text gets the fixed tip.
  for (const Case& c : {Case{"result 0", FakeReply::json(success({{"result", 0}, {"user", nullptr}})), "注册失败！"},
                        Case{"wrong code", FakeReply::json(envelope("Failure", "验证码错误")), "验证码错误"},
                        Case{"unreachable", FakeReply::withStatus(500, ""), "网络错误！"}}) {
    SCOPED_TRACE(c.what);
    server.answer(createMethod, c.reply);
    step->query("#codeName").text("000000");
    ASSERT_TRUE(screen.tap("#commit"));
    settle();
    EXPECT_EQ(tip(), c.tip);
    // A failed creation must stop the chain: no token is registered and no user is stored.
    EXPECT_TRUE(requests(tokenMethod).empty());
    EXPECT_FALSE(app().shared<CurrentUserStore>().read());
    EXPECT_EQ(top<RegisterThreeBoard_iPhone>(), step);
    screen.advance(2);
    EXPECT_FALSE(loading());
  }
}

TEST_F(RegistrationTest, ThreeFailedChatSignInsLeadBackToTheSignInBoardSilently) {
  keysOfStepsOneToThree();
  // Step 1 lies between the sign-in board and step 4, so going back a single board would end on
  // the wrong one. The depth of 1 checked below proves that the whole stack was cleared.
  push<RegisterBoard_iPhone>();
  auto* step = push<RegisterThreeBoard_iPhone>();
  // One scripted failure per attempt. The count of three logins below shows that the board tries
  // again by itself and then gives up.
  for (int attempt = 0; attempt < 3; ++attempt) im.scriptLogin(ImError::make(ImErrorCode::wrongCredentials, "no"));
  server.answerJson(createMethod, success({{"result", 1}, {"user", memberRecord("10004", "QZV10004")}}));
  server.answerJson(tokenMethod, success({{"result", 1}}));
  step->query("#codeName").text("123456");
  ASSERT_TRUE(screen.tap("#commit"));
  screen.advance(2);
  EXPECT_EQ(im.callsOf("login").size(), 3u);
  EXPECT_EQ(top<LoginBoard_iPhone>(), signInBoard.get());
  EXPECT_EQ(depth(), 1u);
  EXPECT_EQ(posts("loginStateChange"), 0);
  // The failure has to stay silent, so the chat service's tip must not show. The account was
  // created all the same, which is why its user remains stored.
  EXPECT_NE(tip(), "聊天服务连接失败");
  EXPECT_EQ(app().shared<CurrentUserStore>().ownId(), "10004");
}

TEST_F(RegistrationTest, LeavingStepFourCancelsTheAccountCreationWithoutATip) {
  keysOfStepsOneToThree();
  auto* step = push<RegisterThreeBoard_iPhone>();
  server.answer(createMethod, FakeReply::none());
  step->query("#codeName").text("123456");
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  // Makes sure a request is really open before the board is left; otherwise the zero below would
  // prove nothing.
  ASSERT_EQ(server.pendingCount(), 1u);
  ASSERT_TRUE(tapBar(BarSide::left));
  // The creation may take 300 seconds, so after 40 the request can only be gone because leaving
  // cancelled it, not because it timed out.
  screen.advance(40);
  EXPECT_EQ(server.pendingCount(), 0u);
  EXPECT_EQ(top<LoginBoard_iPhone>(), signInBoard.get());
  EXPECT_EQ(tip(), "");
}

// The short screen, where the keyboard would cover the birthday field.
class ShortScreenRegistrationTest : public AccountScreens {
 protected:
  // The height is overlaid before the first board opens, so that the boards are laid out for 480
  // points from the start.
  void SetUp() override {
    const_cast<BuildSettings&>(app().settings()).overlay(Json{{"screen_height", 480}});
    open<PageBelow>();
  }
};

TEST_F(ShortScreenRegistrationTest, StepTwoMovesItsViewUpWhileTheBirthdayIsEdited) {
  auto* step = push<RegisterOneBoard_iPhone>();
  ASSERT_NE(step, nullptr);
  ASSERT_EQ(step->view()->frame().height, 480);
  ASSERT_TRUE(screen.tap("#birthName"));
  // The extra 0.05 s carries the clock past the end of the shift, so the resting position is read
  // and not one on the way.
  screen.advance(RegisterOneBoard_iPhone::shiftSeconds + 0.05);
  // The field's top (262) and 32 points below it must clear the 216 of the wheel.
  EXPECT_EQ(step->view()->frame().y, -(262 + 32 - (480 - 216)));
  // Return ends the editing, which has to bring the view back to 0.
  screen.pressReturn();
  screen.advance(RegisterOneBoard_iPhone::shiftSeconds + 0.05);
  EXPECT_EQ(step->view()->frame().y, 0);
}

}  // namespace
}  // namespace qzv::test
