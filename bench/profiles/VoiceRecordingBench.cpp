// The voice introduction recorder encodes its recording on the main thread
// while the member waits under the loading tip: a full recording (8.1
// seconds, the first tick past the limit, 11025 Hz 16-bit stereo behind a
// 4096-byte header) read from its file and written as MP3, beside a bare
// LAME encode of the same PCM from memory into memory (the floor).
#include "platform/device/Mp3Encoder.h"

#include "bench/support/SideBySide.h"

#include <benchmark/benchmark.h>
#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace qzv {
namespace {

constexpr int rate = 11025;
constexpr std::size_t headerBytes = 4096;
constexpr std::size_t framesPerPass = 8192;

// A spoken-voice stand-in: two tones that swell and fade, interleaved stereo.
std::vector<std::int16_t> voicePcm(double seconds) {
  const auto frames = static_cast<std::size_t>(seconds * rate);
  std::vector<std::int16_t> samples;
  samples.reserve(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double swell = 0.5 + 0.5 * std::sin(2 * M_PI * 3 * t);
    const double value = swell * (9000 * std::sin(2 * M_PI * 220 * t) + 4000 * std::sin(2 * M_PI * 660 * t));
    samples.push_back(static_cast<std::int16_t>(value));
    samples.push_back(static_cast<std::int16_t>(value * 0.9));
  }
  return samples;
}

std::size_t bareLame(const std::vector<std::int16_t>& pcm, std::vector<unsigned char>& mp3) {
  lame_global_flags* lame = lame_init();
  lame_set_in_samplerate(lame, rate);
  lame_set_VBR(lame, vbr_default);
  lame_init_params(lame);
  std::size_t written = 0;
  const std::size_t frames = pcm.size() / 2;
  for (std::size_t at = 0; at < frames; at += framesPerPass) {
    const auto n = static_cast<int>(std::min(framesPerPass, frames - at));
    written += static_cast<std::size_t>(lame_encode_buffer_interleaved(
        lame, const_cast<short*>(pcm.data() + at * 2), n, mp3.data() + written, static_cast<int>(mp3.size() - written)));
  }
  written += static_cast<std::size_t>(
      lame_encode_flush(lame, mp3.data() + written, static_cast<int>(mp3.size() - written)));
  lame_close(lame);
  return written;
}

void BM_FullRecordingToMp3(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qzv-voice-bench";
  std::filesystem::create_directories(folder);
  const std::filesystem::path caf = folder / "myRecord.caf";
  const std::filesystem::path mp3 = folder / "userAudio.mp3";
  const std::vector<std::int16_t> pcm = voicePcm(8.1);
  {
    std::ofstream out(caf, std::ios::binary | std::ios::trunc);
    out << std::string(headerBytes, '\0');
    out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
  }
  std::vector<unsigned char> memory(pcm.size() + 7200);
  bench::SideBySide sides(state);
  for (auto _ : state) {
    sides.ours([&] {
      auto encoded = Mp3Encoder::encodeFile(caf, headerBytes, mp3, rate, Mp3Encoder::Empty::flushed);
      if (!encoded) state.SkipWithError(encoded.error().c_str());
      benchmark::DoNotOptimize(encoded);
    });
    sides.baseline([&] { benchmark::DoNotOptimize(bareLame(pcm, memory)); });
  }
  sides.report();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FullRecordingToMp3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qzv
