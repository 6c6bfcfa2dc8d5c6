// The pages the settings page pushes for a signed-in member: the password
// change and the e-mail binding.
#include "accounts/EmailBoard_iPhone.h"
#include "accounts/AccountsRegistration.h"
#include "platform/ui/tips/TextMeasure.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/window/Screen.h"
#include "accounts/EmailHaveBoard_iPhone.h"
#include "accounts/PasswordEditBoard_iPhone.h"
#include "tests/accounts/AccountScreens.h"

namespace qzv::test {
namespace {

constexpr const char* passwordMethod = "qzv.user.psw.edit";
constexpr const char* checkMethod = "qzv.user.email.check";
constexpr const char* sendMethod = "qzv.user.bindemail.send";
constexpr const char* bindMethod = "qzv.user.email.bind";

// The member is signed in before any page opens, and the requests are expected to carry this uid
// and nickname. The page below is kept so a test can tell that an accepted change led back to it.
class SettingsPagesTest : public AccountScreens {
 protected:
  void SetUp() override {
    signedIn({{"user_id", 10001}, {"user_nick", "小青"}, {"user_hxid", "QZV10001"}, {"user_email", "a@b.cn"}});
    below = open<PageBelow>();
  }
  std::shared_ptr<PageBelow> below;
};

TEST_F(SettingsPagesTest, ThePasswordChangeChecksItsFieldsInOrder) {
  auto* board = push<PasswordEditBoard_iPhone>();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->navigationItem().title(), "修改密码");
  struct Case {
    const char* current;
    const char* fresh;
    const char* again;
    const char* tip;
  };
  // With all three fields empty the old password is asked for first, which fixes the order of the
  // checks. Blanks count as empty, and "Secret" against "secret" shows that the comparison minds
  // the case.
  for (Case c :
       {Case{"", "", "", "请输入旧密码！"}, Case{"   ", "new1", "new1", "请输入旧密码！"},
        Case{"old", "", "new1", "请输入新密码！"}, Case{"old", "new1", " ", "请再次输入密码！"},
        Case{"old", "Secret", "secret", "两次输入密码不一致！"}, Case{"old", "new1", "new2", "两次输入密码不一致！"}}) {
    board->query("#pas").text(c.current);
    board->query("#pas1").text(c.fresh);
    board->query("#pas2").text(c.again);
    ASSERT_TRUE(tapBar(BarSide::right));
    EXPECT_EQ(tip(), c.tip) << c.current << " / " << c.fresh << " / " << c.again;
  }
  settle();
  EXPECT_TRUE(requests(passwordMethod).empty());
}

TEST_F(SettingsPagesTest, ThePasswordChangeSendsTheTrimmedPasswordsAndReturnsWhenAccepted) {
  auto* board = push<PasswordEditBoard_iPhone>();
  server.answerJson(passwordMethod, envelope("Failure", "原密码错误"));
  board->query("#pas").text("wrong");
  // The padded entry and its plain repetition count as equal, so both are trimmed before they are
  // compared. The field itself keeps its spaces.
  board->query("#pas1").text(" new-pass ");
  board->query("#pas2").text("new-pass");
  ASSERT_TRUE(tapBar(BarSide::right));
  EXPECT_TRUE(loading());
  settle();
  EXPECT_EQ(tip(), "原密码错误");
  EXPECT_EQ(top<PasswordEditBoard_iPhone>(), board);
  EXPECT_EQ(board->query("#pas1").text(), " new-pass ") << "the fields keep their texts";
  EXPECT_EQ(lastField(passwordMethod, "opsw"), "wrong");
  EXPECT_EQ(lastField(passwordMethod, "npsw"), "new-pass");
  EXPECT_EQ(lastField(passwordMethod, "uid"), "10001");

  server.answerJson(passwordMethod, success());
  // Only the old password is typed again; the new one is still in its two fields from the refused
  // attempt.
  board->query("#pas").text("123456");
  ASSERT_TRUE(tapBar(BarSide::right));
  settle();
  EXPECT_EQ(tip(), "修改成功！");
  EXPECT_EQ(top<PageBelow>(), below.get());
  EXPECT_EQ(app().log().text().find("new-pass"), std::string::npos);
}

TEST_F(SettingsPagesTest, AnUnreachableServerTakesTheLoadingTipDown) {
  auto* board = push<PasswordEditBoard_iPhone>();
  server.answer(passwordMethod, FakeReply::withStatus(500, ""));
  board->query("#pas").text("old");
  board->query("#pas1").text("new1");
  board->query("#pas2").text("new1");
  ASSERT_TRUE(tapBar(BarSide::right));
  settle();
  EXPECT_EQ(tip(), "网络错误！");
  // Two seconds on, the loading tip has to be gone as well, or the page would seem busy for good.
  screen.advance(2);
  EXPECT_FALSE(loading());
  EXPECT_EQ(top<PasswordEditBoard_iPhone>(), board);
}

TEST_F(SettingsPagesTest, TheEmailCodeIsSentOnlyAfterTheServerAcceptedTheAddress) {
  auto* board = push<EmailBoard_iPhone>();
  EXPECT_EQ(board->navigationItem().title(), "邮箱");
  board->query("#emailName").text("  ");
  ASSERT_TRUE(screen.tap("#commit"));
  EXPECT_EQ(tip(), "邮箱地址不能为空！");
  settle();
  EXPECT_TRUE(requests(checkMethod).empty());

  // A refused address is cleared from its field, and the chain ends there: no code may be
  // requested for it.
  server.answerJson(checkMethod, envelope("Failure", "该邮箱已被绑定"));
  board->query("#emailName").text(" taken@b.cn ");
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  EXPECT_EQ(lastField(checkMethod, "email"), "taken@b.cn");
  EXPECT_EQ(tip(), "该邮箱已被绑定");
  EXPECT_EQ(board->query("#emailName").text(), "");
  EXPECT_TRUE(requests(sendMethod).empty());

  // One press now sets off two requests, the check and, once that is accepted, the sending of the
  // code. The nickname in the second comes from the signed-in member, not from a field.
  server.answerJson(checkMethod, success());
  server.answerJson(sendMethod, success({{"code", "246810"}}));
  board->query("#emailName").text("me@b.cn");
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  ASSERT_EQ(sent(sendMethod), 1u);
  EXPECT_EQ(lastField(sendMethod, "email"), "me@b.cn");
  EXPECT_EQ(lastField(sendMethod, "nick"), "小青");
  EXPECT_EQ(board->query("#emailName").text(), "me@b.cn");
  EXPECT_EQ(board->query("#secureName").text(), "") << "a code in a reply is never shown";
  EXPECT_EQ(app().log().text().find("246810"), std::string::npos);
}

TEST_F(SettingsPagesTest, ARefusedCodeSendingEmptiesTheAddress) {
  auto* board = push<EmailBoard_iPhone>();
  server.answerJson(checkMethod, success());
  // The address passes the check but the sending fails. The field is emptied then too, just as
  // after a refused check.
  server.answerJson(sendMethod, envelope("Failure", "发送太频繁"));
  board->query("#emailName").text("me@b.cn");
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  EXPECT_EQ(tip(), "发送太频繁");
  EXPECT_EQ(board->query("#emailName").text(), "");
}

TEST_F(SettingsPagesTest, TheBindSendsAddressAndTypedCodeAndReturnsWhenAccepted) {
  auto* board = push<EmailBoard_iPhone>();
  board->query("#emailName").text("me@b.cn");
  // Each field is left blank once while the other is filled, so both tips are seen and neither
  // press may send a request.
  board->query("#secureName").text("  ");
  ASSERT_TRUE(tapBar(BarSide::right));
  EXPECT_EQ(tip(), "验证码不能为空！");
  board->query("#emailName").text("");
  board->query("#secureName").text("123456");
  ASSERT_TRUE(tapBar(BarSide::right));
  EXPECT_EQ(tip(), "邮箱地址不能为空！");
  settle();
  EXPECT_TRUE(requests(bindMethod).empty());

  server.answerJson(bindMethod, envelope("Failure", "验证码错误"));
  board->query("#emailName").text("me@b.cn");
  board->query("#secureName").text(" 999999 ");
  ASSERT_TRUE(tapBar(BarSide::right));
  settle();
  EXPECT_EQ(tip(), "验证码错误");
  // A refused code stays in its field as typed, while the request carried it trimmed. The next
  // press therefore sends the same entries without any typing.
  EXPECT_EQ(board->query("#secureName").text(), " 999999 ");
  EXPECT_EQ(lastField(bindMethod, "code"), "999999");
  EXPECT_EQ(lastField(bindMethod, "uid"), "10001");
  EXPECT_EQ(lastField(bindMethod, "email"), "me@b.cn");

  server.answerJson(bindMethod, success());
  ASSERT_TRUE(tapBar(BarSide::right));
  settle();
  EXPECT_EQ(tip(), "绑定成功！");
  EXPECT_EQ(top<PageBelow>(), below.get());
}

TEST_F(SettingsPagesTest, TheBoundAddressPageShowsTheAddressAndOffersAChange) {
  // Built by hand instead of with push<>(), because the address has to be set before the page is
  // shown.
  auto page = Board::make<EmailHaveBoard_iPhone>(app());
  page->setEmail("a@b.cn");
  screen.stack().push(page, true);
  settle();
  EXPECT_EQ(screen.text("#email"), "a@b.cn");
  ASSERT_TRUE(screen.tap("#change"));
  settle();
  EXPECT_NE(top<EmailBoard_iPhone>(), nullptr);
  ASSERT_TRUE(tapBar(BarSide::left));
  settle();
  EXPECT_EQ(top<EmailHaveBoard_iPhone>(), page.get());
}

TEST(EmailHintTest, TheHintShowsWholeOnBothScreens) {
  // Each height gets a harness of its own, with the size set before the board opens, so no layout
  // from the other height carries over.
  for (double height : {Screen::tallHeight, Screen::shortHeight}) {
    SCOPED_TRACE(height);
    ScreenHarness fresh;
    registerAccounts(fresh.app());
    fresh.app().shared<Screen>().setSize({Screen::width, height});
    fresh.open<EmailBoard_iPhone>();
    fresh.runUntilIdle();
    auto* hint = dynamic_cast<Label*>(fresh.find("#hint"));
    ASSERT_NE(hint, nullptr);
    const TextMetrics& metrics = TextMeasure::of(fresh.app());
    Rect frame = fresh.frame("#hint");
    // Counts the lines the text needs at the label's real width and compares them with the lines
    // the label allows. max() treats a setting of 0 as one line.
    int lines = metrics.lineCount(hint->text(), hint->style().font, frame.width);
    EXPECT_NE(hint->text().find("完成绑定"), std::string::npos);
    EXPECT_LE(lines, std::max(1, hint->style().numberOfLines)) << "the hint is cut";
    // Half a point of tolerance absorbs rounding between the measured text and the frame.
    EXPECT_LE(metrics.sizeOf(hint->text(), hint->style().font, frame.width).height, frame.height + 0.5);
    // The hint could fit its own frame and still run off the bottom, so the lower edge is checked
    // against the screen.
    EXPECT_LE(frame.y + frame.height, height);
  }
}

}  // namespace
}  // namespace qzv::test
