// The source of "now" for everything that depends on time: timers, throttles,
// countdowns and relative dates. Tests use a ManualClock that only moves when
// told to.
#pragma once

#include <chrono>

namespace qzv {

using TimePoint = std::chrono::system_clock::time_point;
using Duration = std::chrono::microseconds;

// Seconds (fractions allowed) as a Duration: seconds(0.3).
constexpr Duration seconds(double value) {
  return Duration(static_cast<Duration::rep>(value * 1'000'000.0));
}

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimePoint now() const = 0;
};

class SystemClock final : public Clock {
 public:
  TimePoint now() const override { return std::chrono::system_clock::now(); }
};

// A clock that stands still until advanced. Starts at 2026-01-01 00:00:00 UTC
// unless given another moment.
class ManualClock final : public Clock {
 public:
  ManualClock();
  explicit ManualClock(TimePoint start) : now_(start) {}
  TimePoint now() const override { return now_; }
  void set(TimePoint moment) { now_ = moment; }
  void advance(Duration by) { now_ += by; }

 private:
  TimePoint now_;
};

}  // namespace qzv
