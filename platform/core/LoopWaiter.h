// What the main loop hands its waiting to when something must do its own I/O
// on the loop's thread (the HTTP transfers): instead of sleeping on its own,
// the loop waits in wait(), and when nothing else is ready it runs what the
// waiter found ready with runReady(). Installed with MainLoop::setWaiter().
#pragma once

#include "platform/core/Clock.h"

#include <cstddef>

namespace qzv {

class LoopWaiter {
 public:
  virtual ~LoopWaiter() = default;

  // Blocks for at most `longest`, until the waiter's own I/O is ready or
  // wake() is called; runs nothing. Loop thread.
  virtual void wait(Duration longest) = 0;
  // Ends a wait() in progress, or makes the next one return at once. Any thread.
  virtual void wake() = 0;
  // Does the I/O that is ready without blocking and runs the work it ends
  // (completions); returns how many ran. Loop thread.
  virtual std::size_t runReady() = 0;
};

}  // namespace qzv
