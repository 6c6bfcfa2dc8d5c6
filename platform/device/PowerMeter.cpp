/*
 * Turns interleaved samples into dB readings in two stages: add() accumulates squares and peaks
 * per channel, and update() converts them and clears the accumulators. The getters see only what
 * the last update() stored, or the floor before that.
 */
#include "platform/device/PowerMeter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qzv {
namespace {

float decibels(double ratio) {
  // Zero has no logarithm, so silence reads as the floor; a ratio of 0.5 gives about -6.02 dB.
  if (ratio <= 0) return PowerMeter::floor;
  return static_cast<float>(std::clamp(20.0 * std::log10(ratio), static_cast<double>(PowerMeter::floor), 0.0));
}

}  // namespace

PowerMeter::PowerMeter(int channels)
    : channels_(channels),
      sumOfSquares_(channels, 0.0),
      peak_(channels, 0),
      average_(channels, floor),
      peakReading_(channels, floor) {}

void PowerMeter::add(const std::vector<std::int16_t>& samples) {
  for (std::size_t i = 0; i < samples.size(); ++i) {
    int channel = static_cast<int>(i % channels_);
    double value = samples[i];
    sumOfSquares_[channel] += value * value;
    // Widened to int before std::abs, so -32768 becomes 32768, which update() turns into ratio 1
    // and 0 dB.
    peak_[channel] = std::max(peak_[channel], std::abs(static_cast<int>(samples[i])));
  }
  frames_ += samples.size() / channels_;
}

void PowerMeter::update() {
  if (frames_ == 0) return;
  for (int c = 0; c < channels_; ++c) {
    average_[c] = decibels(std::sqrt(sumOfSquares_[c] / static_cast<double>(frames_)) / 32768.0);
    peakReading_[c] = decibels(peak_[c] / 32768.0);
    sumOfSquares_[c] = 0;
    peak_[c] = 0;
  }
  frames_ = 0;
}

float PowerMeter::averagePower(int channel) const {
  return channel >= 0 && channel < channels_ ? average_[channel] : floor;
}

float PowerMeter::peakPower(int channel) const {
  return channel >= 0 && channel < channels_ ? peakReading_[channel] : floor;
}

}  // namespace qzv
