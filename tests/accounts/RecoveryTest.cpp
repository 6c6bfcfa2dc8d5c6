// Password recovery from the sign-in board: the number, the SMS code with
// its countdown, and the new password, ending back on the sign-in board.
#include "accounts/ForgetBoard_iPhone.h"
#include "accounts/ForgetOneBoard_iPhone.h"
#include "accounts/ForgetTwoBoard_iPhone.h"
#include "accounts/LoginBoard_iPhone.h"
#include "accounts/MessageCodeModel.h"
#include "platform/ui/view/Button.h"
#include "tests/accounts/AccountScreens.h"

namespace qzv::test {
namespace {

constexpr const char* smsMethod = "qzv.user.psw.sms";
constexpr const char* resetMethod = "qzv.user.psw.reset";

class RecoveryTest : public AccountScreens {
 protected:
  // Keeps the sign-in board at the bottom of the stack so that the tests can compare pointers: a
  // recovery has to end on this same board, not on a newly made one.
  void SetUp() override { signInBoard = open<LoginBoard_iPhone>(); }
  // Steps 1 and 2 with the number and a code the server sent for member `uid`.
  ForgetTwoBoard_iPhone* throughStepTwo(const std::string& uid, const std::string& typedCode) {
    ForgetBoard_iPhone* first = push<ForgetBoard_iPhone>();
    first->query("#phoneName").text("13800000000");
    EXPECT_TRUE(screen.tap("#next"));
    settle();
    ForgetOneBoard_iPhone* second = top<ForgetOneBoard_iPhone>();
    EXPECT_NE(second, nullptr);
    // An empty uid skips the request for a code, so this recovery gets no member id. Step two
    // still lets the typed code through, because it only needs one that is not blank; whether it
    // is right is decided by the reply to the reset.
    if (!uid.empty()) {
      server.answerJson(smsMethod, success({{"result", 1}, {"uid", uid}}));
      EXPECT_TRUE(screen.tap("#codeButton"));
      settle();
    }
    second->query("#codeName").text(typedCode);
    EXPECT_TRUE(screen.tap("#next"));
    settle();
    return top<ForgetTwoBoard_iPhone>();
  }
  // Step three must be on top, since its board is used without a check.
  void typePasswords(const std::string& password, const std::string& again) {
    auto* step = top<ForgetTwoBoard_iPhone>();
    step->query("#psw").text(password);
    step->query("#pswAgain").text(again);
  }

  std::shared_ptr<LoginBoard_iPhone> signInBoard;
};

TEST_F(RecoveryTest, StepOneKeepsTheCallingCodeAndAcceptsAnyNumber) {
  // A number left from earlier must be gone once step one opens.
  settings().set("regMobile", Json("13000000000"));
  auto* step = push<ForgetBoard_iPhone>();
  EXPECT_EQ(step->navigationItem().title(), "找回密码");
  EXPECT_FALSE(settings().has("regMobile"));
  EXPECT_EQ(screen.text("#countryTitle"), "中国(86)");
  // With no calling code chosen before, step one falls back to id 1 and writes both id and title
  // to the settings, where the later steps find them.
  EXPECT_EQ(settings().value("resetPid"), Json(1));
  EXPECT_EQ(settings().text("countryTitle"), "中国(86)");

  step->query("#phoneName").text("   ");
  ASSERT_TRUE(screen.tap("#next"));
  EXPECT_EQ(tip(), "手机号不能为空！");
  // Blanks around the number are cut off before the check and before storing, so three spaces
  // count as empty and " 12345 " is kept as "12345". Length and format are not checked.
  step->query("#phoneName").text(" 12345 ");
  ASSERT_TRUE(screen.tap("#next"));
  settle();
  EXPECT_EQ(settings().text("regMobile"), "12345");
  EXPECT_NE(top<ForgetOneBoard_iPhone>(), nullptr);
}

TEST_F(RecoveryTest, StepOneCopiesACallingCodeChosenBefore) {
  // The choice sits under regPid, the key that the picker writes; step one copies it to resetPid
  // for the reset.
  settings().set("regPid", Json(7));
  settings().set("countryTitle", Json("香港(852)"));
  push<ForgetBoard_iPhone>();
  EXPECT_EQ(screen.text("#countryTitle"), "香港(852)");
  EXPECT_EQ(settings().value("resetPid"), Json(7));
}

TEST_F(RecoveryTest, StepTwoKeepsTheMemberTheCodeWasSentForAndCountsDown) {
  // Step two is opened directly, so the settings that step one would have written are laid down by
  // hand. The title's "(86)" turns into "(+86)" in the label.
  settings().set("countryTitle", Json("中国(86)"));
  settings().set("regMobile", Json("13800000000"));
  push<ForgetOneBoard_iPhone>();
  EXPECT_EQ(screen.text("#phone"), "验证码发送到(+86)13800000000");
  auto* code = dynamic_cast<Button*>(screen.find("#codeButton"));
  ASSERT_NE(code, nullptr);

  // A refused code shows a fixed tip instead of the server's text, stores no member id and starts
  // no countdown, so the button can be tapped again.
  server.answerJson(smsMethod, envelope("Failure", "该手机号尚未注册", {{"result", 0}}));
  ASSERT_TRUE(screen.tap("#codeButton"));
  settle();
  EXPECT_EQ(tip(), "发送失败！");
  EXPECT_TRUE(code->isEnabled());
  EXPECT_FALSE(settings().has("forgetUid"));

  server.answerJson(smsMethod, success({{"result", 1}, {"uid", "10001"}, {"code", "777777"}}));
  ASSERT_TRUE(screen.tap("#codeButton"));
  // A short step brings the reply in while the countdown is still at its start; one second later
  // the title shows 59, and 60 seconds after that the button is free again.
  screen.advance(0.05);
  EXPECT_EQ(tip(), "发送成功！");
  EXPECT_EQ(lastField(smsMethod, "mobile"), "13800000000");
  EXPECT_EQ(settings().text("forgetUid"), "10001");
  EXPECT_FALSE(code->isEnabled());
  screen.advance(1);
  EXPECT_EQ(code->currentTitle(), "59秒后重发");
  screen.advance(60);
  EXPECT_EQ(code->currentTitle(), "点击发送");
  EXPECT_TRUE(code->isEnabled());
  // The reply contained a code, and the model must not take it over.
  EXPECT_NE(app().shared<MessageCodeModel>().code(), "777777");
}

TEST_F(RecoveryTest, StepTwoNeedsATypedCode) {
  push<ForgetOneBoard_iPhone>();
  top<ForgetOneBoard_iPhone>()->query("#codeName").text("  ");
  ASSERT_TRUE(screen.tap("#next"));
  EXPECT_EQ(tip(), "验证码不正确！");
  // Gives a wrongly started push the time to finish, so that the depth of two, sign-in board and
  // step two, means something.
  settle();
  EXPECT_NE(top<ForgetOneBoard_iPhone>(), nullptr);
  EXPECT_EQ(depth(), 2u);
}

TEST_F(RecoveryTest, StepThreeChecksThePasswordsAndSendsTheResetWithTheTypedCode) {
  ForgetTwoBoard_iPhone* step = throughStepTwo("10001", " 123456 ");
  ASSERT_NE(step, nullptr);
  struct Case {
    const char* password;
    const char* again;
    const char* tip;
  };
  // The first check that fails gives the tip: new password, then confirmation, then equality. A
  // blank counts as empty, so " " with "abc" reports the new password, and "abc" with "ABC"
  // differs because case matters.
  for (Case c :
       {Case{"", "", "新密码不能为空！"}, Case{" ", "abc", "新密码不能为空！"}, Case{"abc", "  ", "确认密码不能为空！"},
        Case{"abc", "abd", "两次密码输入不一致！"}, Case{"abc", "ABC", "两次密码输入不一致！"}}) {
    typePasswords(c.password, c.again);
    ASSERT_TRUE(screen.tap("#commit"));
    EXPECT_EQ(tip(), c.tip) << c.password << " / " << c.again;
  }
  settle();
  EXPECT_TRUE(requests(resetMethod).empty());

  server.answerJson(resetMethod, success({{"result", 1}}));
  // Both entries are trimmed before they are compared, so " x " matches "x", and "x" is what gets
  // sent.
  typePasswords(" x ", "x");
  ASSERT_TRUE(screen.tap("#commit"));
  EXPECT_FALSE(loading());
  settle();
  ASSERT_EQ(sent(resetMethod), 1u);
  // The reset gathers what the earlier steps left: the member id from the code reply, the
  // calling-code id and number from step one, and the typed code without the blanks around it.
  EXPECT_EQ(lastField(resetMethod, "uid"), "10001");
  EXPECT_EQ(lastField(resetMethod, "npsw"), "x");
  EXPECT_EQ(lastField(resetMethod, "pid"), "1");
  EXPECT_EQ(lastField(resetMethod, "mobile"), "13800000000");
  EXPECT_EQ(lastField(resetMethod, "smscode"), "123456");
  EXPECT_EQ(credentials().item("resetNpsw"), "x");
  EXPECT_EQ(top<LoginBoard_iPhone>(), signInBoard.get());
  EXPECT_EQ(tip(), "密码修改成功！");
}

TEST_F(RecoveryTest, AWrongCodeComesBackAsAFailedChange) {
  ForgetTwoBoard_iPhone* step = throughStepTwo("10001", "000000");
  ASSERT_NE(step, nullptr);
  server.answerJson(resetMethod, envelope("Failure", "验证码错误", {{"result", 0}}));
  typePasswords("new-pass", "new-pass");
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  EXPECT_EQ(tip(), "密码修改失败！");
  // The same step stays on top after a failed change, so the member can try again there.
  EXPECT_EQ(top<ForgetTwoBoard_iPhone>(), step);
}

TEST_F(RecoveryTest, AResetNamesOnlyTheMemberOfThisRecovery) {
  // Stands for an earlier recovery that was broken off. No code is requested this time, so nothing
  // overwrites the id, and the reset has to leave the uid field out instead of sending 10002.
  settings().set("forgetUid", Json("10002"));
  ForgetTwoBoard_iPhone* step = throughStepTwo("", "123456");
  ASSERT_NE(step, nullptr);
  server.answerJson(resetMethod, envelope("Failure", "", {{"result", 0}}));
  typePasswords("new-pass", "new-pass");
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  ASSERT_EQ(sent(resetMethod), 1u);
  EXPECT_EQ(requests(resetMethod).front().field("uid"), nullptr) << "no member id left from an earlier recovery";
}

TEST_F(RecoveryTest, TheStepLabelOfStepThreeLeadsBackToTheSignInBoard) {
  ASSERT_NE(throughStepTwo("10001", "123456"), nullptr);
  // Four boards are open, the sign-in board and three steps, and one tap has to take down all
  // three steps without sending a reset.
  EXPECT_EQ(depth(), 4u);
  ASSERT_TRUE(tapBar(BarSide::right));
  settle();
  EXPECT_EQ(top<LoginBoard_iPhone>(), signInBoard.get());
  EXPECT_TRUE(requests(resetMethod).empty());
}

}  // namespace
}  // namespace qzv::test
