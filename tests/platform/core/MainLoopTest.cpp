#include "platform/core/MainLoop.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace qzv {
namespace {

TEST(MainLoopTest, TimersFireInOrderOfTheirMomentAsTimeAdvances) {
  ManualClock clock;
  MainLoop loop(clock);
  std::vector<std::string> fired;
  TimePoint start = clock.now();
  std::vector<double> at;
  loop.after(seconds(0.3), [&] { fired.push_back("tip"); at.push_back(std::chrono::duration<double>(clock.now() - start).count()); });
  TimerId ticking = loop.every(seconds(1), [&] { fired.push_back("tick"); });
  loop.after(seconds(2.5), [&] { fired.push_back("late"); });

  loop.advance(seconds(0.2));
  EXPECT_TRUE(fired.empty());
  loop.advance(seconds(2.4));
  EXPECT_EQ(fired, (std::vector<std::string>{"tip", "tick", "tick", "late"}));
  ASSERT_EQ(at.size(), 1u);
  EXPECT_DOUBLE_EQ(at[0], 0.3);  // the timer sees its own moment, not the end of the step

  EXPECT_TRUE(loop.cancel(ticking));
  EXPECT_FALSE(loop.cancel(ticking));
  loop.advance(seconds(5));
  EXPECT_EQ(fired.size(), 4u);
}

TEST(MainLoopTest, WorkPostedByATimerRunsBeforeTheNextTimer) {
  ManualClock clock;
  MainLoop loop(clock);
  std::vector<int> order;
  loop.after(seconds(1), [&] { loop.post([&] { order.push_back(2); }); order.push_back(1); });
  loop.after(seconds(2), [&] { order.push_back(3); });
  loop.advance(seconds(3));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainLoopTest, WorkFromAnotherThreadArrivesOnTheLoop) {
  ManualClock clock;
  MainLoop loop(clock);
  std::thread::id ranOn;
  std::thread worker([&] { loop.post([&] { ranOn = std::this_thread::get_id(); }); });
  EXPECT_TRUE(loop.runUntil([&] { return ranOn != std::thread::id(); }, seconds(10)));
  worker.join();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(MainLoopTest, RunStopsOnQuit) {
  SystemClock clock;
  MainLoop loop(clock);
  int ticks = 0;
  loop.every(std::chrono::milliseconds(1), [&] {
    if (++ticks == 3) loop.quit();
  });
  loop.run();
  EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace qzv
