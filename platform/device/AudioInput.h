// What this machine's microphone hears: the frames of a sound file (any
// format libsndfile reads, converted to the wanted rate and channel count,
// then silence after its end), a generated sine tone, or silence. Chosen by
// a text: "tone:<hertz>", "silence", or a file path. Owned by one recorder;
// one thread at a time.
#pragma once

#include "platform/device/DeviceResult.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qzv {

class AudioInput {
 public:
  // Opens the input that `source` names, delivering `channels` interleaved
  // 16-bit channels at `sampleRate`. A missing or unreadable file is a failure.
  static DeviceResult<AudioInput> open(const std::string& source, int sampleRate, int channels);
  // A sine tone at `amplitude` (0..1 of full scale).
  static AudioInput tone(double hertz, double amplitude, int sampleRate, int channels);
  static AudioInput silence(int sampleRate, int channels);

  // The next `frames` frames, interleaved.
  std::vector<std::int16_t> read(std::size_t frames);

  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }

 private:
  AudioInput(int sampleRate, int channels) : sampleRate_(sampleRate), channels_(channels) {}

  int sampleRate_;
  int channels_;
  double toneHertz_ = 0;
  double toneAmplitude_ = 0;
  std::size_t position_ = 0;           // frames delivered
  std::vector<std::int16_t> samples_;  // a file's frames, interleaved
  bool fromFile_ = false;
};

}  // namespace qzv
