/*
 * Opens alerts over a probe board and presses their buttons through the screen harness, then
 * compares the answers the board received as delegate. The fixture opens the board first, and its
 * alert helper sets tag and delegate before showing, so an answer can be traced to its alert by
 * tag. Closing, stacking, touch blocking and text input are checked on the same path.
 */
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/view/TextField.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// A board that is the delegate of its alerts and notes "tag:index" for each answer.
class AlertingBoard : public ProbeBoard, public AlertDialogDelegate {
 public:
  AlertingBoard(Application& app, Journal journal) : ProbeBoard(app, "InputProbe_iPhone", std::move(journal)) {}

  void alertViewClickedButtonAtIndex(AlertDialog& alert, int index) override {
    answers.push_back(std::to_string(alert.tag()) + ":" + std::to_string(index));
    // Samples the state during the callback, since by the time a test looks the alert would be
    // closed in either order.
    stillShowing = alert.isShowing();
  }

  std::vector<std::string> answers;
  // Starts as true so that the later EXPECT_FALSE also fails if the delegate was never called.
  bool stillShowing = true;
};

class AlertDialogTest : public ::testing::Test {
 protected:
  AlertDialogTest() { board = screen.open<AlertingBoard>(journal); }

  std::shared_ptr<AlertDialog> alert(std::optional<std::string> cancel, std::vector<std::string> others, int tag = 0) {
    auto made = AlertDialog::make(screen.app(), "提示", "退出登录", std::move(cancel), std::move(others));
    made->setTag(tag);
    made->setDelegate(*board);
    made->show();
    return made;
  }

  ScreenHarness screen{{uiTestTemplates()}};
  Journal journal = makeJournal();
  std::shared_ptr<AlertingBoard> board;
};

TEST_F(AlertDialogTest, ButtonIndexesStartWithTheCancelButtonWhenThereIsOne) {
  struct Case {
    std::optional<std::string> cancel;
    std::vector<std::string> others;
    std::string chosen;
    int index;
  };
  // Index 0 goes to the cancel button if there is one and the others follow from 1. Without it the
  // others start at 0, so "去评价" is 1 as the second of two, just as "取消" is 1 behind a cancel
  // button.
  const Case cases[] = {
      {"确定", {"取消"}, "确定", 0},
      {"确定", {"取消"}, "取消", 1},
      {std::nullopt, {"稍后评价", "去评价"}, "稍后评价", 0},
      {std::nullopt, {"稍后评价", "去评价"}, "去评价", 1},
      {"退出", {"重新登陆"}, "重新登陆", 1},
      {"确定", {}, "确定", 0},
  };
  for (const Case& c : cases) {
    board->answers.clear();
    alert(c.cancel, c.others, 7);
    EXPECT_TRUE(screen.chooseAlertButton(c.chosen)) << c.chosen;
    EXPECT_EQ(board->answers, std::vector<std::string>{"7:" + std::to_string(c.index)}) << c.chosen;
    EXPECT_EQ(screen.alert(), nullptr);
  }
}

TEST_F(AlertDialogTest, TheDelegateHearsAfterTheAlertClosedAndTagsTellAlertsApart) {
  alert("确定", {"取消"}, 1);
  alert("确定", {}, 2);
  EXPECT_EQ(screen.alert()->tag(), 2) << "the later alert is in front";
  screen.chooseAlertButton("确定");
  EXPECT_FALSE(board->stillShowing);
  screen.chooseAlertButton("取消");
  // Answers come in closing order, not in the order of showing: the front alert with tag 2 first,
  // then tag 1 with its second button.
  EXPECT_EQ(board->answers, (std::vector<std::string>{"2:0", "1:1"}));
}

TEST_F(AlertDialogTest, TheAlertTakesTheTouchesOfTheScreenBeneath) {
  int commits = 0;
  board->handle("InputProbe_iPhone", "commit", [&](ViewSignal&) { ++commits; });
  alert("确定", {});
  EXPECT_FALSE(screen.tap("#commit"));
  EXPECT_EQ(commits, 0);
  screen.chooseAlertButton("确定");
  EXPECT_TRUE(screen.tap("#commit"));
  EXPECT_EQ(commits, 1);
}

TEST_F(AlertDialogTest, AnAlertWithoutADelegateOrWhoseDelegateIsGoneJustCloses) {
  auto plain = AlertDialog::make(screen.app(), "", "库存不足，请编辑库存信息！", "确定", {});
  plain->show();
  EXPECT_EQ(screen.alert()->message(), "库存不足，请编辑库存信息！");
  EXPECT_FALSE(screen.isVisible("#alertTitle")) << "no title, no title line";
  EXPECT_TRUE(screen.chooseAlertButton("确定"));
  EXPECT_EQ(screen.alert(), nullptr);

  alert("确定", {});
  std::weak_ptr<AlertingBoard> gone = board;
  screen.open(Board::make<ProbeBoard>(screen.app(), "InputProbe_iPhone", journal, "next"));
  // Opening another board and dropping the fixture's pointer must release the last owner. The
  // assertion below confirms it, as the alert would otherwise still have a live delegate and the
  // case would prove nothing.
  board.reset();
  ASSERT_TRUE(gone.expired());
  EXPECT_TRUE(screen.chooseAlertButton("确定"));
}

TEST_F(AlertDialogTest, APlainTextInputAlertHandsBackTheTypedText) {
  auto asking = AlertDialog::make(screen.app(), "", "saySomething", "cancel", {"ok"});
  asking->setAlertStyle(AlertStyle::plainTextInput);
  asking->setDelegate(*board);
  asking->show();
  screen.typeKeys("你好");
  EXPECT_EQ(asking->textField()->text(), "你好");
  screen.chooseAlertButton("ok");
  EXPECT_EQ(board->answers, std::vector<std::string>{"0:1"});
  // The typed text has to stay readable after the alert has closed, because a delegate learns only
  // the button index.
  EXPECT_EQ(asking->textField()->text(), "你好");
}

}  // namespace
}  // namespace qzv::test
