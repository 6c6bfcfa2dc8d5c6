// Reading and writing 16-bit PCM WAV files, the form of the client's voice
// clips. Stateless; any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace qzv {

struct WavClip {
  int sampleRate = 8000;
  std::vector<std::int16_t> samples;  // mono; a stereo file is mixed down

  double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

class WavFile {
 public:
  // The clip of a PCM WAV file of 16 bits per sample; nullopt for anything else.
  static std::optional<WavClip> read(const std::filesystem::path& file);
  // Writes a mono 16-bit file; false when it cannot be written.
  static bool write(const std::filesystem::path& file, const WavClip& clip);
};

}  // namespace qzv
