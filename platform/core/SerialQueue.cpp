/*
 * Runs queued tasks on one worker thread, with the deque and both flags guarded by mutex_. The
 * worker and drain() wait on the same condition variable for different conditions, hence
 * notify_all.
 */
#include "platform/core/SerialQueue.h"

namespace qzv {

// worker_ is declared last, so the mutex, the deque and the flags exist before the thread starts
// using them.
SerialQueue::SerialQueue(MainLoop& loop, std::string name)
    : loop_(loop), name_(std::move(name)), worker_([this] { runWorker(); }) {}

SerialQueue::~SerialQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    tasks_.clear();
  }
  wake_.notify_all();
  worker_.join();
}

void SerialQueue::async(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(work));
  }
  wake_.notify_all();
}

void SerialQueue::drain() {
  std::unique_lock lock(mutex_);
  // busy_ covers the task that has left the deque but is still running.
  wake_.wait(lock, [this] { return (tasks_.empty() && !busy_) || stopping_; });
}

void SerialQueue::runWorker() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return !tasks_.empty() || stopping_; });
      if (stopping_) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
      busy_ = true;
    }
    // Runs without the lock, so a task may itself call async(). An exception leaving it would end
    // the process.
    task();
    {
      std::lock_guard lock(mutex_);
      busy_ = false;
    }
    wake_.notify_all();
  }
}

}  // namespace qzv
