/*
 * Checks where the view of a pushed screen lies when it asks to stay clear of the navigation bar.
 * BelowBarScreen sets that up as it loads, and the tests push it over a first board, then read its
 * window frame during the slide, after it, and after the bar or the setting changes.
 */
#include "platform/ui/board/BoardStack.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

const Rect kUnderBar{0, 0, 320, 568};
// The bar's 64 points come off the top, which leaves 568 - 64 = 504 points of height.
const Rect kBelowBar{0, 64, 320, 504};

// A plain screen that keeps its content out from under the navigation bar.
class BelowBarScreen : public ViewController {
 public:
  using ViewController::ViewController;

 protected:
  void viewDidLoad() override {
    navigationItem().setTitle("Contacts");
    navigationItem().setBarHidden(false);
    setExtendsUnderNavigationBar(false);
  }
};

class ExtendedLayoutTest : public ::testing::Test {
 protected:
  ExtendedLayoutTest() {
    first = Board::make<ProbeBoard>(screen.app(), "ProbeA_iPhone", nullptr);
    first->showNavigationBar();
    screen.open(first);
  }
  // Lays the window out before reading, so the frame reflects a change made just before the call.
  Rect frameOf(ViewController& controller) {
    screen.window().layoutIfNeeded();
    return controller.view()->frameInWindow();
  }

  ScreenHarness screen;
  std::shared_ptr<ProbeBoard> first;
};

TEST_F(ExtendedLayoutTest, AScreenWithoutExtendedEdgesStartsBelowTheBarThroughThePushAndPop) {
  auto below = std::make_shared<BelowBarScreen>(screen.app());
  screen.stack().push(below, true);
  // Half way through the push x is still above 0, but y and height already have their final
  // values, so the view doesn't jump when the slide ends.
  screen.advance(ViewController::transitionSeconds / 2);
  Rect sliding = frameOf(*below);
  EXPECT_GT(sliding.x, 0);
  EXPECT_EQ(sliding.y, 64);
  EXPECT_EQ(sliding.height, 504);
  screen.advance(ViewController::transitionSeconds / 2);
  EXPECT_EQ(frameOf(*below), kBelowBar);
  EXPECT_EQ(screen.frontStack()->navigationBar().frame(), (Rect{0, 0, 320, 64}));

  // A screen pushed above it and popped again leaves it where it was.
  screen.stack().push(Board::make<ProbeBoard>(screen.app(), "ProbeB_iPhone", nullptr), true);
  screen.advance(1);
  screen.stack().pop(true);
  screen.advance(1);
  EXPECT_EQ(frameOf(*below), kBelowBar);

  screen.stack().pop(true);
  screen.advance(1);
  EXPECT_EQ(frameOf(*first), kUnderBar);
}

TEST_F(ExtendedLayoutTest, WithoutABarTheScreenFillsTheStack) {
  auto below = std::make_shared<BelowBarScreen>(screen.app());
  screen.stack().push(below, false);
  EXPECT_EQ(frameOf(*below), kBelowBar);
  // Hiding the bar of the screen already in front gives its 64 points to the view at the next
  // layout, with no new push.
  below->navigationItem().setBarHidden(true);
  EXPECT_EQ(frameOf(*below), kUnderBar);
  below->navigationItem().setBarHidden(false);
  EXPECT_EQ(frameOf(*below), kBelowBar);
  // The setting can change on screen too.
  below->setExtendsUnderNavigationBar(true);
  EXPECT_EQ(frameOf(*below), kUnderBar);
}

}  // namespace
}  // namespace qzv::test
