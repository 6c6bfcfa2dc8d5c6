/*
 * Tests the shared ScreenHud on a simulated screen, both its spinners and its short hints. Each
 * test starts from a fresh board and moves the clock by hand with advance(), so a fade is over
 * once fadeSeconds have been advanced. Whether a HUD takes touches is found out by tapping the
 * board's "#commit" button.
 */
#include "platform/ui/tips/ProgressHud.h"
#include "platform/ui/tips/ScreenHud.h"
#include "platform/ui/window/Screen.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class ScreenHudTest : public ::testing::Test {
 protected:
  ScreenHudTest() {
    board = screen.open<ProbeBoard>("InputProbe_iPhone", journal);
    board->handle("InputProbe_iPhone", "commit", [this](ViewSignal&) { ++commits; });
  }
  ScreenHud& huds() { return screen.app().shared<ScreenHud>(); }

  ScreenHarness screen{{uiTestTemplates()}};
  Journal journal = makeJournal();
  std::shared_ptr<ProbeBoard> board;
  int commits = 0;
};

TEST_F(ScreenHudTest, AHudIsKeptPerScreenAndHidingItFadesItOut) {
  huds().showHudInView(*board, *board->view(), "定位中");
  screen.advance(ProgressHud::fadeSeconds);
  ProgressHud* hud = huds().hud(*board);
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(screen.text("#hudText"), "定位中");
  EXPECT_TRUE(screen.isVisible("#hudBox"));
  EXPECT_FALSE(screen.tap("#commit")) << "the spinner takes the screen's touches";

  huds().hideHud(*board);
  screen.advance(ProgressHud::fadeSeconds);
  EXPECT_FALSE(screen.isVisible("#hudBox"));
  EXPECT_TRUE(screen.tap("#commit"));
}

TEST_F(ScreenHudTest, ASecondHudOfTheSameScreenReplacesTheFirst) {
  huds().showHudInView(*board, *board->view(), "一");
  // Keeps a reference of its own, so the first spinner can still be asked for its superview after
  // the second has replaced it.
  std::shared_ptr<View> first = huds().hud(*board)->shared();
  huds().showHudInView(*board, *board->view(), "二");
  EXPECT_EQ(first->superview(), nullptr) << "the first spinner is gone at once";
  EXPECT_EQ(screen.text("#hudText"), "二");
  huds().hideHud(*board);
  screen.advance(1);
  EXPECT_FALSE(huds().hud(*board)->isShowing());
  EXPECT_TRUE(screen.tap("#commit")) << "no spinner is left taking the touches";
}

TEST_F(ScreenHudTest, AHintGoesAfterTwoSecondsTakesNoTouchesAndSitsByTheScreenHeight) {
  struct Case {
    Points screenHeight;
    Points yOffset;
    Points below;  // the box's centre under the screen's centre
  };
  // The box sits 200 points under the centre at a height of 568 and 150 at 480. The offset is
  // added to that: 200 - 40 = 160.
  for (const Case& c : {Case{568, 0, 200}, Case{480, 0, 150}, Case{568, -40, 160}}) {
    screen.app().shared<Screen>().setSize({320, c.screenHeight});
    ProgressHud& hint = huds().showHint("发送成功", c.yOffset);
    screen.window().layoutIfNeeded();
    EXPECT_EQ(hint.margin(), 10);
    Rect box = hint.boxFrame();
    EXPECT_EQ(box.center().y - hint.frame().height / 2, c.below) << c.screenHeight << " " << c.yOffset;
    EXPECT_TRUE(screen.tap("#commit")) << "touches pass the hint";
    screen.advance(1.9);
    EXPECT_NE(hint.superview(), nullptr);
    // Completes the two seconds and then the fade. Each round has to end with its hint removed, or
    // the next would find the old "#hudText".
    screen.advance(0.1 + ProgressHud::fadeSeconds);
    EXPECT_EQ(screen.find("#hudText"), nullptr) << "removed once hidden";
  }
}

}  // namespace
}  // namespace qzv::test
