/*
 * Checks MainLoop's timers, posted work, quitting and its cooperation with a LoopWaiter. Tests on
 * a ManualClock move time themselves with advance(), so their timers fire without real waiting,
 * while those that call run() use the SystemClock. ScriptedWaiter stands in for a source of I/O
 * and records how each wait ended. Work may be posted from other threads, but it runs on the
 * thread that drives the loop.
 */
#include "platform/core/MainLoop.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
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
  // Time goes from 0.2 to 2.6, which passes 0.3, 1, 2 and 2.5 in that order.
  loop.advance(seconds(2.4));
  EXPECT_EQ(fired, (std::vector<std::string>{"tip", "tick", "tick", "late"}));
  ASSERT_EQ(at.size(), 1u);
  EXPECT_DOUBLE_EQ(at[0], 0.3);  // the timer sees its own moment, not the end of the step

  EXPECT_TRUE(loop.cancel(ticking));
  // The timer is already gone, so a second cancel reports false.
  EXPECT_FALSE(loop.cancel(ticking));
  loop.advance(seconds(5));
  EXPECT_EQ(fired.size(), 4u);
}

TEST(MainLoopTest, WorkPostedByATimerRunsBeforeTheNextTimer) {
  ManualClock clock;
  MainLoop loop(clock);
  std::vector<int> order;
  // post only queues the work, so 1 is recorded before 2 although the post comes first. The timer
  // due at 2 seconds must still wait for that queued work.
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
  // ranOn is written and tested on this thread only, so it needs no lock. The 10 seconds merely
  // bound a failing run.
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

// A waiter with I/O of its own, made ready by the test: wait() blocks on a
// condition until the test makes work ready or the loop wakes it.
class ScriptedWaiter : public LoopWaiter {
 public:
  void wait(Duration longest) override {
    std::unique_lock lock(mutex_);
    ++waits_;
    waiting_ = true;
    // Tells awaitWait that the loop has arrived here. The lock is held until wait_for releases it,
    // so the other thread cannot act before the loop is really waiting.
    changed_.notify_all();
    // A wake that came before this call has left woken_ set, so the wait ends at once and the wake
    // is not lost. The result is false only when the time ran out with nothing to do.
    bool ended = changed_.wait_for(lock, longest, [&] { return woken_ || !ready_.empty(); });
    endings_.push_back(ended ? (woken_ ? "woken" : "ready") : "ran out");
    // A wake serves one wait. Ready work is left in place for runReady to collect.
    woken_ = false;
    waiting_ = false;
  }
  void wake() override {
    std::lock_guard lock(mutex_);
    woken_ = true;
    changed_.notify_all();
  }
  std::size_t runReady() override {
    std::vector<std::function<void()>> ready;
    {
      std::lock_guard lock(mutex_);
      // The work is taken out under the lock and run without it, since a piece of work may call
      // makeReady, which locks the same mutex. What it adds waits for the next call.
      ready.swap(ready_);
    }
    for (auto& work : ready) work();
    return ready.size();
  }

  void makeReady(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    ready_.push_back(std::move(work));
    changed_.notify_all();
  }
  // Until the loop is inside its `nth` wait.
  void awaitWait(int nth) {
    std::unique_lock lock(mutex_);
    // The count alone would also be true between waits, so waiting_ has to hold as well.
    changed_.wait(lock, [&] { return waiting_ && waits_ >= nth; });
  }
  std::vector<std::string> endings() {
    std::lock_guard lock(mutex_);
    return endings_;
  }

 private:
  // Guards the fields below, which the loop's thread and the test's worker both use.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::function<void()>> ready_;
  std::vector<std::string> endings_;
  int waits_ = 0;
  bool waiting_ = false;
  bool woken_ = false;
};

TEST(MainLoopTest, AWaitersReadyWorkRunsWithTheLoopsOwnUntilIdle) {
  ManualClock clock;
  MainLoop loop(clock);
  auto waiter = std::make_shared<ScriptedWaiter>();
  loop.setWaiter(waiter);
  std::vector<std::string> order;
  waiter->makeReady([&] {
    order.push_back("reply");
    loop.post([&] { order.push_back("posted by the reply"); });
    waiter->makeReady([&] { order.push_back("next reply"); });
  });
  loop.post([&] { order.push_back("posted"); });
  // The first round runs "posted" and "reply". The reply adds one piece of work to the loop and
  // one to the waiter, and these make up the other two of the 4.
  EXPECT_EQ(loop.runUntilIdle(), 4u);
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "reply", "posted by the reply", "next reply"}));
  EXPECT_TRUE(waiter->endings().empty()) << "runUntilIdle never waits";
}

TEST(MainLoopTest, TheLoopWaitsInItsWaiterAndWorkFromAnotherThreadOrQuitWakesIt) {
  SystemClock clock;
  MainLoop loop(clock);
  auto waiter = std::make_shared<ScriptedWaiter>();
  loop.setWaiter(waiter);
  // Sixty seconds is far more than the worker needs between its steps, so an ending of "ran out"
  // would point to a missed wake.
  loop.setIdleHook([] { return seconds(60); });
  bool posted = false, replied = false;
  std::thread worker([&] {
    // Each step waits until the loop is inside the next wait, so every event ends a wait of its
    // own and the endings can be compared in order.
    waiter->awaitWait(1);
    loop.post([&] { posted = true; });
    waiter->awaitWait(2);
    waiter->makeReady([&] { replied = true; });
    waiter->awaitWait(3);
    loop.quit();
  });
  loop.run();
  worker.join();
  EXPECT_TRUE(posted);
  EXPECT_TRUE(replied);
  // Each wait ended by what happened, none by its time running out.
  EXPECT_EQ(waiter->endings(), (std::vector<std::string>{"woken", "ready", "woken"}));
}

}  // namespace
}  // namespace qzv
