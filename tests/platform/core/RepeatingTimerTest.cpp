/*
 * Checks RepeatingTimer's ticking, pausing and resuming on a MainLoop whose ManualClock the tests
 * move by hand. Every tick records the time passed since the fixture was built, so both the number
 * of ticks and their moments can be compared. The timer has to be usable from within its own tick,
 * and destroying it must cancel what is pending.
 */
#include "platform/core/RepeatingTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qzv {
namespace {

class RepeatingTimerTest : public ::testing::Test {
 protected:
  double elapsed() const { return std::chrono::duration<double>(clock.now() - start).count(); }

  // The clock comes before the loop and `start`, since members are initialised in this order and
  // both use it.
  ManualClock clock;
  MainLoop loop{clock};
  TimePoint start = clock.now();
  std::vector<double> ticks;
};

TEST_F(RepeatingTimerTest, TicksEveryIntervalPausesAndResumesWithATickAtOnce) {
  RepeatingTimer timer(loop, seconds(0.1), [this] { ticks.push_back(elapsed()); });
  loop.advance(seconds(0.35));
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_DOUBLE_EQ(ticks[2], 0.3);

  timer.pause();
  EXPECT_TRUE(timer.isPaused());
  loop.advance(seconds(1));
  EXPECT_EQ(ticks.size(), 3u);

  // Resumed at 1.35: a tick on the next turn, then every 0.1 from there.
  timer.resume();
  // A second resume must change nothing: a second series of ticks would give more than the 6
  // expected.
  timer.resume();
  loop.advance(seconds(0.25));
  ASSERT_EQ(ticks.size(), 6u);
  EXPECT_DOUBLE_EQ(ticks[3], 1.35);
  EXPECT_DOUBLE_EQ(ticks[4], 1.45);
  EXPECT_DOUBLE_EQ(ticks[5], 1.55);
}

TEST_F(RepeatingTimerTest, ATickThatPausesEndsTheTicksAndAPauseBeforeTheResumedTickHoldsIt) {
  // The pointer exists before the timer does, so the tick can capture it by reference and pause
  // the timer later.
  std::unique_ptr<RepeatingTimer> timer;
  timer = std::make_unique<RepeatingTimer>(loop, seconds(0.1), [this, &timer] {
    ticks.push_back(elapsed());
    // The second tick, at 0.2, pauses the timer, and so does the third, which is the one that
    // follows resume().
    if (ticks.size() == 2 || ticks.size() == 3) timer->pause();
  });
  loop.advance(seconds(1));
  EXPECT_EQ(ticks.size(), 2u);

  // The resumed tick pauses again at once.
  timer->resume();
  loop.advance(seconds(1));
  EXPECT_EQ(ticks.size(), 3u);

  timer->resume();
  // The tick that resume() scheduled has not run yet, and this pause has to take it back.
  timer->pause();
  loop.advance(seconds(1));
  EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(RepeatingTimerTest, NoTickRunsOnceTheHolderLetsGo) {
  auto timer = std::make_unique<RepeatingTimer>(loop, seconds(0.1), [this] { ticks.push_back(elapsed()); });
  timer->pause();
  timer->resume();
  // Destroyed while the resumed tick is still pending, which must not run afterwards.
  timer.reset();
  loop.advance(seconds(1));
  EXPECT_TRUE(ticks.empty());
  EXPECT_THROW(RepeatingTimer(loop, Duration::zero(), [] {}), std::invalid_argument);
}

}  // namespace
}  // namespace qzv
