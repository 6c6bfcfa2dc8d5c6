// A recorder for screen tests: keeps time on the clock and reports the
// scripted level after each meter update.
#pragma once

#include "platform/device/AudioRecorder.h"
#include "platform/core/Clock.h"
#include <chrono>

namespace qzv::test {

class FakeAudioRecorder final : public AudioRecorder {
 public:
  explicit FakeAudioRecorder(const Clock& clock) : clock_(clock) {}
  float level = -160.0f;  // what averagePower reports after the next updateMeters

  bool record() override {
    recording_ = true;
    startedAt_ = clock_.now();
    return true;
  }
  void stop() override { recording_ = false; }
  bool isRecording() const override { return recording_; }
  double currentTime() const override {
    return recording_ ? std::chrono::duration<double>(clock_.now() - startedAt_).count() : 0.0;
  }
  void updateMeters() override { metered_ = level; }
  float averagePower(int) const override { return metered_; }
  float peakPower(int) const override { return metered_; }

 private:
  const Clock& clock_;
  bool recording_ = false;
  TimePoint startedAt_{};
  float metered_ = -160.0f;
};

}  // namespace qzv::test
