/*
 * Drives the animator with the test app's clock, so each advance moves time by an exact amount and
 * the view can be inspected mid-slide. Animations on one view interact by property: a new one for
 * the same property takes over or first finishes the old one, depending on beginFromCurrentState,
 * while other properties run on undisturbed. Completion callbacks tell through their flag whether
 * an animation ran to its end.
 */
#include "platform/ui/animation/Animator.h"
#include "platform/ui/view/View.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  Animator& animator() { return app->shared<Animator>(); }
  TestApp app;
  std::shared_ptr<View> bar = View::make<View>();
};

TEST_F(AnimatorTest, AFrameMovesAfterTheDelayAndEndsExactlyOnTarget) {
  bar->setFrame({0, 519, 320, 49});
  bool finished = false;
  animator().run(Animation({.duration = seconds(0.3), .delay = seconds(0.2), .curve = AnimationCurve::linear})
                     .frame(bar, {0, 568, 320, 49})
                     .onComplete([&](bool complete) { finished = complete; }));
  app.advance(0.19);
  EXPECT_EQ(bar->frame().y, 519);
  app.advance(0.16);  // 0.15 s into the 0.3 s slide
  EXPECT_GT(bar->frame().y, 519);
  EXPECT_LT(bar->frame().y, 568);
  EXPECT_FALSE(finished);
  // The steps add up to 0.19 + 0.16 + 0.15 = 0.5 s, exactly the delay plus the duration, so the
  // frame must now equal the target and not merely be near it.
  app.advance(0.15);
  EXPECT_EQ(bar->frame(), (Rect{0, 568, 320, 49}));
  EXPECT_TRUE(finished);
  EXPECT_FALSE(animator().isAnimating(*bar));
}

// With nothing to wait for, both the value and the completion arrive inside run, without the clock
// moving.
TEST_F(AnimatorTest, NoDurationAndNoDelayApplyAtOnce) {
  bool finished = false;
  animator().run(Animation({.duration = Duration(0)}).alpha(bar, 0).onComplete([&](bool f) { finished = f; }));
  EXPECT_EQ(bar->alpha(), 0);
  EXPECT_TRUE(finished);
}

TEST_F(AnimatorTest, FromTheCurrentStateANewSlideStartsWhereTheOldOneIs) {
  bar->setFrame({0, 568, 320, 49});
  // Starts as true, so finding false later proves that the callback ran and reported an
  // interrupted slide.
  bool firstFinished = true;
  AnimationOptions slide{.duration = seconds(0.3), .curve = AnimationCurve::linear, .beginFromCurrentState = true};
  animator().run(Animation(slide).frame(bar, {0, 519, 320, 49}).onComplete([&](bool f) { firstFinished = f; }));
  app.advance(0.15);
  Points halfway = bar->frame().y;
  ASSERT_GT(halfway, 519);
  ASSERT_LT(halfway, 568);
  animator().run(Animation(slide).frame(bar, {0, 568, 320, 49}));
  EXPECT_FALSE(firstFinished);  // taken over
  app.advance(0.01);
  EXPECT_GE(bar->frame().y, halfway);  // no jump to the old target first
  app.advance(0.3);
  EXPECT_EQ(bar->frame().y, 568);
}

TEST_F(AnimatorTest, WithoutCurrentStateTheOldSlideJumpsToItsEndFirst) {
  bar->setFrame({0, 0, 10, 10});
  AnimationOptions slide{.duration = seconds(1), .curve = AnimationCurve::linear};
  animator().run(Animation(slide).frame(bar, {100, 0, 10, 10}));
  app.advance(0.5);
  animator().run(Animation(slide).frame(bar, {0, 0, 10, 10}));
  // The new slide runs from 100 back to 0.
  app.advance(0.25);
  // A quarter of the way from 100 to 0 is 75. Had the new slide begun at the halfway point of 50,
  // it would be near 37.5, well outside the tolerance of 2.
  EXPECT_NEAR(bar->frame().x, 75, 2);
}

TEST_F(AnimatorTest, AnimatingAnotherPropertyLeavesTheFirstRunning) {
  bool frameDone = false;
  animator().run(Animation({.duration = seconds(0.5)}).frame(bar, {0, 10, 10, 10}).onComplete([&](bool f) {
    frameDone = f;
  }));
  animator().run(Animation({.duration = seconds(0.2)}).alpha(bar, 0.5));
  app.advance(0.5);
  EXPECT_TRUE(frameDone);
  EXPECT_EQ(bar->frame().y, 10);
  EXPECT_EQ(bar->alpha(), 0.5);
}

TEST_F(AnimatorTest, AViewGoneBeforeTheEndIsSkipped) {
  bool finished = false;
  animator().run(Animation({.duration = seconds(0.3)}).frame(bar, {1, 1, 1, 1}).onComplete([&](bool f) {
    finished = f;
  }));
  // Gives up the test's reference while the slide is under way. The completion must still come,
  // and with true, since code waiting for it would otherwise hang.
  bar.reset();
  app.advance(0.5);
  EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace qzv::test
