// A repeating timer on the main loop that can be paused and resumed, for a
// screen that ticks only in some of its states (a recorder's meter). It
// starts running when made, its first tick one interval later; pause()
// holds the ticks, resume() gives one tick at once (on the loop's next
// turn) and then one every interval. The holder owns it: when the holder
// lets it go, no tick runs any more.
//
// Main-loop thread only; the tick runs on the loop.
#pragma once

#include "platform/core/MainLoop.h"

#include <functional>

namespace qzv {

class RepeatingTimer {
 public:
  // `interval` must be positive.
  RepeatingTimer(MainLoop& loop, Duration interval, std::function<void()> tick);
  ~RepeatingTimer();
  RepeatingTimer(const RepeatingTimer&) = delete;
  RepeatingTimer& operator=(const RepeatingTimer&) = delete;

  // No tick runs until resume(). Harmless when paused.
  void pause();
  // A tick at once, then every interval. Harmless when running.
  void resume();
  bool isPaused() const { return paused_; }
  Duration interval() const { return interval_; }

 private:
  void stopTimer();

  MainLoop& loop_;
  Duration interval_;
  std::function<void()> tick_;
  TimerId timer_ = 0;
  bool paused_ = false;
};

}  // namespace qzv
