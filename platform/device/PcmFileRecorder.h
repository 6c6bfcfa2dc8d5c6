// This machine's recorder: while it records it takes frames from its
// AudioInput at the rate of the main loop's clock (so a test's advance() of
// one second records one second) and appends them to a CAF file whose frames
// start at byte 4096. Frames are taken when the meters are updated and when
// the recording stops. Made by LocalAudioDevice; owned by the screen;
// main-loop thread only.
#pragma once

#include "platform/device/AudioInput.h"
#include "platform/device/AudioRecorder.h"
#include "platform/device/CafWriter.h"
#include "platform/device/PowerMeter.h"

#include "platform/core/Clock.h"

#include <filesystem>

namespace qzv {

class PcmFileRecorder final : public AudioRecorder {
 public:
  PcmFileRecorder(const Clock& clock, std::filesystem::path file, RecordingFormat format, AudioInput input);
  ~PcmFileRecorder() override;
  PcmFileRecorder(const PcmFileRecorder&) = delete;
  PcmFileRecorder& operator=(const PcmFileRecorder&) = delete;

  bool record() override;
  void stop() override;
  bool isRecording() const override { return recording_; }
  double currentTime() const override;
  void updateMeters() override;
  float averagePower(int channel) const override { return meter_.averagePower(channel); }
  float peakPower(int channel) const override { return meter_.peakPower(channel); }

  // Why the last record() or the recording itself failed; empty when none.
  const std::string& lastError() const { return lastError_; }

 private:
  void catchUp();

  const Clock& clock_;
  std::filesystem::path file_;
  RecordingFormat format_;
  AudioInput input_;
  CafWriter writer_;
  PowerMeter meter_;
  bool recording_ = false;
  TimePoint startedAt_{};
  std::size_t framesWritten_ = 0;
  std::string lastError_;
};

}  // namespace qzv
