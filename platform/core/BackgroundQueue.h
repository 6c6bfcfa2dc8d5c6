// The client's background queue of default priority: work that must not
// hold up the main loop (encoding photos for an upload) runs there one job
// after another, and each result is handed back on the main loop. A
// caller that may be gone when a result arrives guards its hop itself.
//
// One per Application (app.shared<BackgroundQueue>()); made on first use,
// its thread joined at shutdown. Post from the main-loop thread.
#pragma once

#include "platform/core/SerialQueue.h"

#include <utility>

namespace qzv {

class Application;

class BackgroundQueue {
 public:
  explicit BackgroundQueue(Application& app);
  BackgroundQueue(const BackgroundQueue&) = delete;
  BackgroundQueue& operator=(const BackgroundQueue&) = delete;

  // Runs `work` on the queue, then `done` with its result on the main loop.
  template <class Work, class Done>
  void async(Work work, Done done) {
    queue_.async(std::move(work), std::move(done));
  }

  // Blocks until every job queued so far has run (tests and shutdown); their
  // results are then waiting on the main loop.
  void drain() { queue_.drain(); }

 private:
  SerialQueue queue_;
};

}  // namespace qzv
