// The client's one event loop. Every screen, handler, timer and callback runs
// here, on the thread that runs the loop. Other threads hand work back with
// post(), which is the only thread-safe operation.
//
// A LoopWaiter, when one is set, does the loop's waiting and its own I/O on
// this thread (setWaiter()).
//
// With a ManualClock the loop never waits: tests call runUntilIdle() to run
// what is ready and advance() to move time and fire the timers that fall due,
// in order of their fire time.
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/LoopWaiter.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace qzv {

using TimerId = std::uint64_t;

class MainLoop {
 public:
  // The loop reads time from `clock`, which must outlive it. With a manual
  // clock the loop never blocks waiting for time to pass.
  explicit MainLoop(Clock& clock);
  explicit MainLoop(ManualClock& clock);
  MainLoop(const MainLoop&) = delete;
  MainLoop& operator=(const MainLoop&) = delete;

  const Clock& clock() const { return clock_; }
  TimePoint now() const { return clock_.now(); }

  // Queues a task to run on the loop. Safe from any thread.
  void post(std::function<void()> task);

  // Runs `task` once after `delay`, or every `interval` when repeating.
  // A repeating timer keeps running until cancelled.
  TimerId after(Duration delay, std::function<void()> task);
  TimerId every(Duration interval, std::function<void()> task);
  // Cancels a timer; unknown or finished ids are ignored. Returns whether one was live.
  bool cancel(TimerId id);
  bool isScheduled(TimerId id) const;

  // Runs posted tasks and due timers until none is ready. Returns how many ran.
  std::size_t runUntilIdle();
  // Manual clock only: moves time forward by `by`, firing each timer when its
  // moment is reached and running the work it posts.
  void advance(Duration by);
  // Runs the loop, waiting for posted work and timers, until `done` returns
  // true or `limit` of wall time passed. Returns `done()`. For work that
  // arrives from other threads (transfers); never a way to let time pass.
  bool runUntil(const std::function<bool()>& done, Duration limit);

  // Runs until quit() is called.
  void run();
  void quit();

  // Called after each turn of run(); the window uses it to pump its events
  // and draw. Returns the longest the loop may sleep before the next turn.
  void setIdleHook(std::function<Duration()> hook) { idleHook_ = std::move(hook); }

  // Hands the loop's waiting to `waiter`, which the loop keeps; nullptr gives
  // it back. runUntilIdle() then also runs what the waiter has ready.
  void setWaiter(std::shared_ptr<LoopWaiter> waiter);
  const std::shared_ptr<LoopWaiter>& waiter() const { return waiter_; }

 private:
  struct Timer {
    TimePoint due;
    Duration interval;  // zero for one-shot
    std::function<void()> task;
  };
  bool runOneReady();
  bool fireOneDueTimer(TimePoint moment);
  std::optional<TimePoint> nextDue() const;
  void waitForWork(Duration longest);
  bool quitRequested() const;

  Clock& clock_;
  ManualClock* manual_ = nullptr;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> posted_;
  std::map<TimerId, Timer> timers_;
  TimerId nextId_ = 1;
  bool quit_ = false;
  bool running_ = false;  // inside run()
  std::function<Duration()> idleHook_;
  std::shared_ptr<LoopWaiter> waiter_;
  bool inWaiter_ = false;  // inside waiter_->wait(): post() wakes it
};

}  // namespace qzv
