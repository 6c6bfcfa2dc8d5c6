#include "platform/core/RepeatingTimer.h"

#include <stdexcept>

namespace qzv {

RepeatingTimer::RepeatingTimer(MainLoop& loop, Duration interval, std::function<void()> tick)
    : loop_(loop), interval_(interval), tick_(std::move(tick)) {
  if (interval_ <= Duration::zero()) throw std::invalid_argument("timer interval must be positive");
  timer_ = loop_.every(interval_, [this] { tick_(); });
}

RepeatingTimer::~RepeatingTimer() { stopTimer(); }

void RepeatingTimer::pause() {
  paused_ = true;
  stopTimer();
}

void RepeatingTimer::resume() {
  if (!paused_) return;
  paused_ = false;
  // The steady timer is armed before the first tick runs, so a tick that
  // pauses again cancels it.
  timer_ = loop_.after(Duration::zero(), [this] {
    timer_ = loop_.every(interval_, [this] { tick_(); });
    tick_();
  });
}

void RepeatingTimer::stopTimer() {
  if (timer_ != 0) loop_.cancel(timer_);
  timer_ = 0;
}

}  // namespace qzv
