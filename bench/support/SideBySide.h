// The two sides of one comparison timed in the same benchmark run: each
// iteration calls ours() and baseline() once, and report() sets the counters
// "ours_us" and "baseline_us" (the mean time of one call of each side) and
// "ratio" (ours over baseline), the figure the goal is set on. Only the two
// calls are timed; work between them (clean-up) is not. Owned by one
// benchmark function; one thread.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>

namespace qzv::bench {

class SideBySide {
 public:
  explicit SideBySide(benchmark::State& state) : state_(state) {}
  SideBySide(const SideBySide&) = delete;
  SideBySide& operator=(const SideBySide&) = delete;

  template <class F>
  void ours(F&& side) {
    ours_ += timed(std::forward<F>(side));
    ++oursCalls_;
  }
  template <class F>
  void baseline(F&& side) {
    baseline_ += timed(std::forward<F>(side));
    ++baselineCalls_;
  }

  // Sets the counters; call once after the benchmark loop.
  void report() {
    if (oursCalls_ == 0 || baselineCalls_ == 0) return;
    double ours = microseconds(ours_) / static_cast<double>(oursCalls_);
    double baseline = microseconds(baseline_) / static_cast<double>(baselineCalls_);
    state_.counters["ours_us"] = ours;
    state_.counters["baseline_us"] = baseline;
    state_.counters["ratio"] = baseline > 0 ? ours / baseline : 0;
  }

 private:
  using Clock = std::chrono::steady_clock;

  template <class F>
  static Clock::duration timed(F&& side) {
    auto start = Clock::now();
    side();
    return Clock::now() - start;
  }
  static double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

  benchmark::State& state_;
  Clock::duration ours_{}, baseline_{};
  long long oursCalls_ = 0, baselineCalls_ = 0;
};

}  // namespace qzv::bench
