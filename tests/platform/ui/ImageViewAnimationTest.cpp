#include "platform/ui/view/ImageView.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace qzv {
namespace {

std::vector<ImageRef> waves(const std::string& side) {
  std::vector<ImageRef> frames;
  for (int i = 0; i < 4; ++i) frames.push_back(ImageRef::bundle(side + std::to_string(i)));
  return frames;
}

// A voice bubble's picture: a still picture and four wave frames.
class ImageViewAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view->setImage(ImageRef::bundle("still"));
    view->setAnimationImages(waves("wave"));
  }
  MainLoop& loop() { return app->loop(); }
  void advanceMs(int ms) { loop().advance(std::chrono::milliseconds(ms)); }
  const std::string& shown() const { return view->currentImage().value; }
  // How many timers fall due when the clock jumps `ms` without firing on the way.
  std::size_t timersDueAfterJump(int ms) {
    app->manualClock()->advance(std::chrono::milliseconds(ms));
    return loop().runUntilIdle();
  }

  test::TestApp app;
  std::shared_ptr<ImageView> view = View::make<ImageView>();
};

TEST_F(ImageViewAnimationTest, EachFrameShowsForItsShareOfTheCycle) {
  EXPECT_EQ(shown(), "still");
  EXPECT_FALSE(view->isAnimating());
  view->startAnimating(loop());
  EXPECT_TRUE(view->isAnimating());
  EXPECT_EQ(view->image().value, "still");  // the still picture is kept for later

  // Milliseconds since the start, and the frame seen then (1 s a cycle).
  const std::pair<int, const char*> timeline[] = {
      {0, "wave0"},    {249, "wave0"},  {250, "wave1"},  {500, "wave2"},   {749, "wave2"},
      {750, "wave3"},  {1000, "wave0"}, {1300, "wave1"}, {5999, "wave3"}, {6000, "wave0"},
  };
  int now = 0;
  for (auto [at, frame] : timeline) {
    advanceMs(at - now);
    now = at;
    EXPECT_EQ(shown(), frame) << "at " << at << " ms";
  }
}

TEST_F(ImageViewAnimationTest, TheCycleCanBeLongerAndFallsBackToOneSecond) {
  view->setAnimationDuration(seconds(2));
  view->startAnimating(loop());
  advanceMs(499);
  EXPECT_EQ(shown(), "wave0");
  advanceMs(1);
  EXPECT_EQ(shown(), "wave1");

  view->setAnimationDuration(Duration::zero());
  EXPECT_EQ(view->animationDuration(), ImageView::defaultAnimationDuration);
  EXPECT_EQ(shown(), "wave2");  // 0.5 s into a 1 s cycle
  advanceMs(250);
  EXPECT_EQ(shown(), "wave3");
}

TEST_F(ImageViewAnimationTest, StoppingShowsTheStillPictureAndLeavesNoTimer) {
  view->startAnimating(loop());
  advanceMs(600);
  ASSERT_EQ(shown(), "wave2");
  view->stopAnimating();
  EXPECT_FALSE(view->isAnimating());
  EXPECT_EQ(shown(), "still");
  EXPECT_EQ(timersDueAfterJump(3000), 0u);
  EXPECT_EQ(shown(), "still");

  // Started again, the cycle begins at the first frame.
  view->startAnimating(loop());
  EXPECT_EQ(shown(), "wave0");
  // A clock that jumps ahead costs one timer, not one per missed frame.
  EXPECT_EQ(timersDueAfterJump(10300), 1u);
  EXPECT_EQ(shown(), "wave1");
}

TEST_F(ImageViewAnimationTest, ADestroyedViewLeavesNoTimerBehind) {
  view->startAnimating(loop());
  advanceMs(300);
  view.reset();
  EXPECT_EQ(timersDueAfterJump(5000), 0u);
}

TEST_F(ImageViewAnimationTest, ReloadingARowKeepsTheWaveGoing) {
  // A reused bubble is given its frames and told to start again on every reload.
  view->startAnimating(loop());
  advanceMs(500);
  view->setAnimationImages(waves("received"));
  view->startAnimating(loop());
  EXPECT_EQ(shown(), "received2");
  advanceMs(250);
  EXPECT_EQ(shown(), "received3");

  // No frames at all: the still picture, nothing left running.
  view->setAnimationImages({});
  EXPECT_FALSE(view->isAnimating());
  EXPECT_EQ(shown(), "still");
  EXPECT_EQ(timersDueAfterJump(2000), 0u);
  view->startAnimating(loop());
  EXPECT_FALSE(view->isAnimating());
}

}  // namespace
}  // namespace qzv
