/*
 * Supplies 16-bit samples from silence, a computed sine tone or a sound file decoded in full.
 * open() chooses by the source text; a file passes through readFile(), which fits the channels,
 * then resample(), which fits the rate, and is then scaled to integers. read() hands out
 * interleaved frames from position_ onwards, whatever the source. The outside libraries are asked
 * for only when a file needs them.
 */
#include "platform/device/AudioInput.h"

#include "platform/core/SharedLibrary.h"
#include "platform/device/LoadedLibrary.h"
#include "platform/device/SndfileLibrary.h"

#include <samplerate.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qzv {
namespace {

// The libsamplerate functions, loaded at the first conversion.
struct Samplerate {
  // Must stay the first member: the function members below are initialised from it in order of
  // declaration.
  SharedLibrary library{"libsamplerate.so.0"};
  QZV_LIBRARY_FUNCTION(library, src_simple);
  QZV_LIBRARY_FUNCTION(library, src_strerror);
};

// The whole file as floats with `channels` channels at the file's own rate.
DeviceResult<std::vector<float>> readFile(const std::string& path, int channels, int& fileRate) {
  auto sf = loadedLibrary<SndfileLibrary>();
  if (!sf) return DeviceError{sf.error()};
  SF_INFO info{};
  SNDFILE* file = sf.value()->sf_open(path.c_str(), SFM_READ, &info);
  // A failed open leaves no handle, and with null sf_strerror reports the error of that last open.
  if (!file) return DeviceError{"cannot open sound file " + path + ": " + sf.value()->sf_strerror(nullptr)};
  std::vector<float> raw(static_cast<std::size_t>(info.frames) * info.channels);
  // Counts frames, not single samples, and may be fewer than the header states. The mixing below
  // goes by this count.
  sf_count_t frames = sf.value()->sf_readf_float(file, raw.data(), info.frames);
  sf.value()->sf_close(file);
  if (frames < 0 || info.channels < 1) return DeviceError{"cannot read sound file " + path};
  fileRate = info.samplerate;
  std::vector<float> mixed(static_cast<std::size_t>(frames) * channels);
  for (sf_count_t frame = 0; frame < frames; ++frame) {
    const float* in = raw.data() + frame * info.channels;
    float* out = mixed.data() + frame * channels;
    if (channels == info.channels) {
      std::copy_n(in, channels, out);
    } else if (channels == 1) {
      // Mono is the average of the file's channels: 0.4 and 0.2 give 0.3. A plain sum could leave
      // the range of -1 to 1.
      float sum = 0;
      for (int c = 0; c < info.channels; ++c) sum += in[c];
      out[0] = sum / static_cast<float>(info.channels);
    } else {
      // Extra outputs repeat the file's last channel, so a mono file sounds the same on both
      // sides. A file with more channels than wanted keeps the first ones, here without mixing.
      for (int c = 0; c < channels; ++c) out[c] = in[std::min(c, info.channels - 1)];
    }
  }
  return mixed;
}

DeviceResult<std::vector<float>> resample(std::vector<float> input, int channels, int fromRate, int toRate) {
  // Equal rates need no conversion, so libsamplerate is not loaded for them.
  if (fromRate == toRate || input.empty()) return input;
  auto src = loadedLibrary<Samplerate>();
  if (!src) return DeviceError{src.error()};
  double ratio = static_cast<double>(toRate) / fromRate;
  long inFrames = static_cast<long>(input.size() / channels);
  // Room for the expected frames and 16 more. From 44100 to 48000, 1000 frames give 1088.4,
  // rounded up to 1089, so 1105 frames are reserved; the resize below cuts them to the number
  // really made.
  std::vector<float> output(static_cast<std::size_t>(std::ceil(inFrames * ratio) + 16) * channels);
  SRC_DATA data{};
  data.data_in = input.data();
  data.input_frames = inFrames;
  data.data_out = output.data();
  data.output_frames = static_cast<long>(output.size() / channels);
  data.src_ratio = ratio;
  if (int error = src.value()->src_simple(&data, SRC_SINC_MEDIUM_QUALITY, channels))
    return DeviceError{std::string("cannot convert the sample rate: ") + src.value()->src_strerror(error)};
  output.resize(static_cast<std::size_t>(data.output_frames_gen) * channels);
  return output;
}

}  // namespace

DeviceResult<AudioInput> AudioInput::open(const std::string& source, int sampleRate, int channels) {
  if (sampleRate <= 0 || channels < 1 || channels > 2) return DeviceError{"unsupported input format"};
  if (source == "silence") return silence(sampleRate, channels);
  // rfind from position 0 can match only at the start, so this tests the prefix.
  if (source.rfind("tone:", 0) == 0) {
    char* end = nullptr;
    double hertz = std::strtod(source.c_str() + 5, &end);
    // Refuses a missing number, trailing text ("tone:440Hz"), zero, negatives and, through the
    // negated comparison, NaN. At 8000 samples a second 3999 passes and 4000 does not.
    if (end == source.c_str() + 5 || *end != '\0' || !(hertz > 0) || hertz >= sampleRate / 2.0)
      return DeviceError{"bad tone \"" + source + "\": give a frequency below half the sample rate"};
    return tone(hertz, 0.5, sampleRate, channels);
  }
  int fileRate = 0;
  auto samples = readFile(source, channels, fileRate);
  if (!samples) return DeviceError{samples.error()};
  auto converted = resample(std::move(samples).value(), channels, fileRate, sampleRate);
  if (!converted) return DeviceError{converted.error()};
  AudioInput input(sampleRate, channels);
  input.fromFile_ = true;
  input.samples_.reserve(converted.value().size());
  // Resampling can overshoot the range, so values are clamped before scaling: 1.2 would become
  // 39320, more than 16 bits hold, and becomes 32767 instead.
  for (float value : converted.value())
    input.samples_.push_back(static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f)));
  return input;
}

AudioInput AudioInput::tone(double hertz, double amplitude, int sampleRate, int channels) {
  AudioInput input(sampleRate, channels);
  input.toneHertz_ = hertz;
  input.toneAmplitude_ = std::clamp(amplitude, 0.0, 1.0);
  return input;
}

AudioInput AudioInput::silence(int sampleRate, int channels) { return AudioInput(sampleRate, channels); }

std::vector<std::int16_t> AudioInput::read(std::size_t frames) {
  // Starts as zeros, which is already the answer for silence and for whatever lies past the end of
  // a file.
  std::vector<std::int16_t> out(frames * channels_, 0);
  if (fromFile_) {
    std::size_t available = samples_.size() / channels_;
    // With 100 frames held and position_ at 90, a read of 20 copies 10 and leaves 10 silent. The
    // next starts at 110, which is held to 100, and copies none.
    std::size_t from = std::min(position_, available), count = std::min(frames, available - from);
    std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(from * channels_), count * channels_, out.begin());
  } else if (toneHertz_ > 0) {
    for (std::size_t frame = 0; frame < frames; ++frame) {
      // The phase comes from the absolute position, so the wave runs on without a jump from one
      // read to the next.
      double phase = 2.0 * std::numbers::pi * toneHertz_ * static_cast<double>(position_ + frame) / sampleRate_;
      auto value = static_cast<std::int16_t>(std::lround(std::sin(phase) * toneAmplitude_ * 32767.0));
      for (int c = 0; c < channels_; ++c) out[frame * channels_ + c] = value;
    }
  }
  // Advances by the frames asked for, even past the end of a file, so the input never runs out or
  // starts over.
  position_ += frames;
  return out;
}

}  // namespace qzv
