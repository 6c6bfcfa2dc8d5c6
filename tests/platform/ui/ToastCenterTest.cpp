/*
 * Checks the tips shown over a board: message tips that end by themselves and loading tips that
 * stay until dismissed. The tests show tips through the app's shared center, move the harness's
 * clock forward and look at the visible text, at whether taps reach the button beneath, and at how
 * often the board hears that a tip has gone. One center serves every board, so much depends on
 * which tip and which board a dismissal applies to.
 */
#include "platform/ui/tips/ToastCenter.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class ToastCenterTest : public ::testing::Test {
 protected:
  ToastCenterTest() {
    board = screen.open<ProbeBoard>("InputProbe_iPhone", journal);
    board->handle("InputProbe_iPhone", "commit", [this](ViewSignal&) { ++commits; });
    // The center signals the board under its own class name, so the handler is registered for that
    // class and not for the board's.
    board->handle(ToastCenter::declaredClass, std::string(ToastCenter::MESSAGE_TIP_DISAPPEARED),
                  [this](ViewSignal&) { ++disappeared; });
  }

  ToastCenter& tips() { return screen.app().shared<ToastCenter>(); }

  ScreenHarness screen{{uiTestTemplates()}};
  Journal journal = makeJournal();
  std::shared_ptr<ProbeBoard> board;
  int commits = 0;
  int disappeared = 0;
};

TEST_F(ToastCenterTest, AMessageTipGoesAfterOneSecond) {
  tips().showMessage(*board, "修改成功！");
  EXPECT_EQ(screen.tipText(), "修改成功！");
  EXPECT_TRUE(screen.isVisible("#toastText"));
  screen.advance(0.9);
  EXPECT_EQ(screen.tipText(), "修改成功！");
  screen.advance(0.1);
  EXPECT_EQ(screen.tipText(), "");
  EXPECT_FALSE(screen.isVisible("#toastText"));
  EXPECT_EQ(disappeared, 1);
}

TEST_F(ToastCenterTest, AMessageTipLetsTheTouchesThrough) {
  tips().showMessage(*board, "请求发送成功！");
  // The tap has to reach the button while the tip is still up, since no time has passed.
  EXPECT_TRUE(screen.tap("#commit"));
  EXPECT_EQ(commits, 1);
}

TEST_F(ToastCenterTest, TheLoadingTipTakesTheBoardsTouchesUntilDismissedAndTheDismissWaitsAThirdOfASecond) {
  tips().showLoading(*board);
  EXPECT_TRUE(screen.isLoadingTipShown());
  EXPECT_EQ(screen.tipText(), "正在加载");
  // The loading tip's mask takes the touch, so the button beneath cannot be tapped.
  EXPECT_FALSE(screen.tap("#commit"));
  screen.advance(60);
  EXPECT_TRUE(screen.isLoadingTipShown()) << "no time limit";

  tips().dismiss(*board);
  // A dismissal takes effect after 0.3 seconds. At 0.29 both the tip and its mask are still in
  // place.
  screen.advance(0.29);
  EXPECT_TRUE(screen.isLoadingTipShown());
  EXPECT_FALSE(screen.tap("#commit"));
  screen.advance(0.01);
  EXPECT_FALSE(tips().isShowing());
  EXPECT_TRUE(screen.tap("#commit"));
  EXPECT_EQ(commits, 1);
  EXPECT_EQ(disappeared, 0) << "a loading tip raises nothing";
}

TEST_F(ToastCenterTest, AMessageTipReplacesTheLoadingTipAndAnEarlierDismissLeavesItAlone) {
  tips().showLoading(*board, "正在处理");
  // This dismissal is still pending when the message replaces the loading tip. It must end only
  // the tip it was called for.
  tips().dismiss(*board);
  tips().showMessage(*board, "网络错误！");
  EXPECT_TRUE(screen.isMessageTipShown());
  EXPECT_TRUE(screen.tap("#commit")) << "the mask went with the loading tip";
  screen.advance(0.3);
  EXPECT_EQ(screen.tipText(), "网络错误！") << "the dismiss was meant for the loading tip";
  // 0.3 + 0.7 makes the message's full second, counted from when it was shown.
  screen.advance(0.7);
  EXPECT_EQ(screen.tipText(), "");
  EXPECT_EQ(disappeared, 1);
}

TEST_F(ToastCenterTest, ADismissAfterAMessageTipLeavesItItsFullTime) {
  tips().showLoading(*board);
  tips().showMessage(*board, "支付成功！");
  screen.advance(0.05);
  // Called at 0.05 seconds, a dismissal would be due at 0.35. The message is still up at 0.95 and
  // gone by 1.05, so its own second decides.
  tips().dismiss(*board);
  screen.advance(0.9);
  EXPECT_EQ(screen.tipText(), "支付成功！");
  EXPECT_EQ(disappeared, 0);
  screen.advance(0.1);
  EXPECT_EQ(screen.tipText(), "");
  EXPECT_EQ(disappeared, 1);
}

TEST_F(ToastCenterTest, AReplacedMessageTipHasDisappearedToo) {
  tips().showMessage(*board, "添加成功！");
  tips().showMessage(*board, "发送成功！");
  // The first message counts as gone as soon as the second takes its place, without waiting for
  // its time to run out.
  EXPECT_EQ(disappeared, 1);
  EXPECT_EQ(screen.tipText(), "发送成功！");
  screen.advance(1);
  EXPECT_EQ(disappeared, 2);
}

TEST_F(ToastCenterTest, ABoardDismissesOnlyItsOwnTip) {
  auto other = Board::make<ProbeBoard>(screen.app(), "OtherBoard_iPhone", journal);
  tips().showLoading(*board);
  tips().dismiss(*other);
  // Well past the 0.3 seconds a dismissal needs, so a tip still showing was not dismissed.
  screen.advance(1);
  EXPECT_TRUE(screen.isLoadingTipShown());
  EXPECT_EQ(tips().owner(), board.get());
}

TEST_F(ToastCenterTest, ATipLeavesWithItsBoard) {
  auto pushed = Board::make<ProbeBoard>(screen.app(), "InputProbe_iPhone", journal, "pushed");
  screen.stack().push(pushed, false);
  tips().showLoading(*pushed);
  screen.stack().pop(false);
  screen.runUntilIdle();
  // Gives up the test's own share of the popped board. The center must then name no owner and
  // leave no mask behind.
  pushed.reset();
  EXPECT_EQ(tips().owner(), nullptr);
  EXPECT_TRUE(screen.tap("#commit")) << "no mask over the board beneath";
}

}  // namespace
}  // namespace qzv::test
