// The level meter of a recorder: the average (RMS) and peak power of the
// samples since the last update, per channel, in dB of full scale clamped to
// -160..0. A plain value owned by its recorder; one thread at a time.
#pragma once

#include <cstdint>
#include <vector>

namespace qzv {

class PowerMeter {
 public:
  explicit PowerMeter(int channels);

  // Adds interleaved 16-bit samples to the current window.
  void add(const std::vector<std::int16_t>& samples);
  // Ends the window: its levels become the readings, and a new window starts.
  // A window without samples keeps the previous readings.
  void update();
  float averagePower(int channel) const;
  float peakPower(int channel) const;

  static constexpr float floor = -160.0f;

 private:
  int channels_;
  std::vector<double> sumOfSquares_;
  std::vector<int> peak_;
  std::size_t frames_ = 0;
  std::vector<float> average_;
  std::vector<float> peakReading_;
};

}  // namespace qzv
