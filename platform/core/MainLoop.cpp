/*
 * Runs posted tasks and timers one at a time on the loop's thread. runUntilIdle() drains what is
 * ready, and run() and runUntil() alternate that with waitForWork(), which sleeps on a condition
 * variable or in the installed waiter. The queue, the timers and the quit flag share one mutex,
 * released before a task runs so that the task may call back into the loop. advance() replaces
 * waiting by stepping a manual clock.
 */
#include "platform/core/MainLoop.h"

#include <stdexcept>

namespace qzv {

MainLoop::MainLoop(Clock& clock) : clock_(clock) {}
MainLoop::MainLoop(ManualClock& clock) : clock_(clock), manual_(&clock) {}

void MainLoop::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(task));
    // Called with the mutex held so inWaiter_ cannot change in between; wake() must therefore not
    // call back into the loop. The notify below serves the wait without a waiter.
    if (inWaiter_) waiter_->wake();
  }
  wake_.notify_all();
}

void MainLoop::setWaiter(std::shared_ptr<LoopWaiter> waiter) {
  std::lock_guard lock(mutex_);
  waiter_ = std::move(waiter);
}

TimerId MainLoop::after(Duration delay, std::function<void()> task) {
  std::lock_guard lock(mutex_);
  TimerId id = nextId_++;
  timers_[id] = Timer{clock_.now() + delay, Duration::zero(), std::move(task)};
  return id;
}

TimerId MainLoop::every(Duration interval, std::function<void()> task) {
  // Zero marks a one-shot timer in Timer, and a repeating one without an interval would stay due
  // forever.
  if (interval <= Duration::zero()) throw std::invalid_argument("timer interval must be positive");
  std::lock_guard lock(mutex_);
  TimerId id = nextId_++;
  timers_[id] = Timer{clock_.now() + interval, interval, std::move(task)};
  return id;
}

// A one-shot timer is erased before its task runs, so cancelling it from inside that task returns
// false; a repeating one is still live there.
bool MainLoop::cancel(TimerId id) {
  std::lock_guard lock(mutex_);
  return timers_.erase(id) > 0;
}

bool MainLoop::isScheduled(TimerId id) const {
  std::lock_guard lock(mutex_);
  return timers_.count(id) > 0;
}

bool MainLoop::runOneReady() {
  std::function<void()> task;
  {
    std::lock_guard lock(mutex_);
    if (posted_.empty()) return false;
    task = std::move(posted_.front());
    posted_.pop_front();
  }
  task();
  return true;
}

bool MainLoop::fireOneDueTimer(TimePoint moment) {
  std::function<void()> task;
  {
    std::lock_guard lock(mutex_);
    auto earliest = timers_.end();
    // The strict comparison keeps the first of equal due times, and the map is ordered by id, so
    // timers due together fire in the order they were created.
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
      if (it->second.due <= moment && (earliest == timers_.end() || it->second.due < earliest->second.due)) earliest = it;
    if (earliest == timers_.end()) return false;
    Timer& timer = earliest->second;
    // Moves the clock up to the timer's moment, so its task sees now() equal to the time it was
    // due.
    if (manual_ && timer.due > manual_->now()) manual_->set(timer.due);
    if (timer.interval == Duration::zero()) {
      task = std::move(timer.task);
      timers_.erase(earliest);
    } else {
      // Counts from the last due time, not from now, so lateness does not add up. Missed rounds
      // are made up: due at 10 with interval 10 and the clock at 35, it fires for 10, 20 and 30,
      // then waits for 40.
      timer.due += timer.interval;
      // Copied, not moved: the next round needs it, and the task may cancel its own timer while
      // running.
      task = timer.task;
    }
  }
  task();
  return true;
}

std::optional<TimePoint> MainLoop::nextDue() const {
  std::lock_guard lock(mutex_);
  std::optional<TimePoint> due;
  for (const auto& [id, timer] : timers_)
    if (!due || timer.due < *due) due = timer.due;
  return due;
}

bool MainLoop::quitRequested() const {
  std::lock_guard lock(mutex_);
  return quit_;
}

std::size_t MainLoop::runUntilIdle() {
  std::size_t ran = 0;
  // Held here: work the waiter runs may replace it.
  std::shared_ptr<LoopWaiter> waiter = waiter_;
  for (;;) {
    // quit_ stays set after run() returns, so it is heeded only inside run(); otherwise later
    // calls would run nothing.
    if (running_ && quitRequested()) return ran;
    // Posted tasks go before timers, and the queue is looked at again after each timer. A task
    // that posts itself anew each time keeps this loop going.
    if (runOneReady() || fireOneDueTimer(clock_.now())) {
      ++ran;
      continue;
    }
    std::size_t fromWaiter = waiter ? waiter->runReady() : 0;
    if (fromWaiter == 0) return ran;
    ran += fromWaiter;
  }
}

void MainLoop::advance(Duration by) {
  if (!manual_) throw std::logic_error("MainLoop::advance needs a manual clock");
  // From 0, with timers at 10 and 30, advancing by 20 fires the first with the clock at 10, then
  // sets the clock to 20 and leaves the second.
  TimePoint target = manual_->now() + by;
  runUntilIdle();
  while (fireOneDueTimer(target)) runUntilIdle();
  manual_->set(target);
  runUntilIdle();
}

void MainLoop::waitForWork(Duration longest) {
  std::unique_lock lock(mutex_);
  // Checked under the lock, so work posted since the last drain is not slept through.
  if (!posted_.empty() || quit_) return;
  auto limit = std::chrono::steady_clock::now() + longest;
  if (!manual_) {
    for (const auto& [id, timer] : timers_) {
      // The loop's clock need not be the steady clock, so the time left is carried over as a
      // duration. A timer already due puts the limit in the past and ends the wait at once.
      auto untilDue = std::chrono::duration_cast<Duration>(timer.due - clock_.now());
      if (std::chrono::steady_clock::now() + untilDue < limit) limit = std::chrono::steady_clock::now() + untilDue;
    }
  }
  if (!waiter_) {
    wake_.wait_until(lock, limit, [this] { return !posted_.empty() || quit_; });
    return;
  }
  std::shared_ptr<LoopWaiter> waiter = waiter_;
  // Set before unlocking: a post() in the gap before wait() then calls wake(), which makes that
  // wait return at once.
  inWaiter_ = true;
  lock.unlock();
  waiter->wait(std::chrono::duration_cast<Duration>(limit - std::chrono::steady_clock::now()));
  lock.lock();
  inWaiter_ = false;
}

bool MainLoop::runUntil(const std::function<bool()>& done, Duration limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    runUntilIdle();
    if (done()) return true;
    auto left = std::chrono::duration_cast<Duration>(deadline - std::chrono::steady_clock::now());
    if (left <= Duration::zero()) return done();
    // Sleeps at most 50 ms, so done() is asked again even when its condition changes without a
    // post.
    waitForWork(std::min<Duration>(left, std::chrono::milliseconds(50)));
  }
}

void MainLoop::run() {
  {
    std::lock_guard lock(mutex_);
    // Clears an earlier request, so a quit() made before run() does not end it.
    quit_ = false;
  }
  running_ = true;
  for (;;) {
    runUntilIdle();
    if (quitRequested()) {
      running_ = false;
      return;
    }
    waitForWork(idleHook_ ? idleHook_() : std::chrono::milliseconds(100));
  }
}

void MainLoop::quit() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    if (inWaiter_) waiter_->wake();
  }
  wake_.notify_all();
}

}  // namespace qzv
