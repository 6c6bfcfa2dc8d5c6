// A worker thread that runs tasks one after another, in the order given, and
// hands their results back to the main loop. The queue's destructor finishes
// the task in hand, drops the rest and joins the thread.
#pragma once

#include "platform/core/MainLoop.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace qzv {

class SerialQueue {
 public:
  SerialQueue(MainLoop& loop, std::string name);
  ~SerialQueue();
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  const std::string& name() const { return name_; }

  // Runs `work` on the queue's thread.
  void async(std::function<void()> work);

  // Runs `work` on the queue's thread, then `done` with its result on the main loop.
  template <class Work, class Done>
  void async(Work work, Done done) {
    async([this, work = std::move(work), done = std::move(done)]() mutable {
      auto result = work();
      loop_.post([done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
    });
  }

  // Blocks until every task queued so far has run (tests and shutdown).
  void drain();

 private:
  void runWorker();

  MainLoop& loop_;
  std::string name_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace qzv
