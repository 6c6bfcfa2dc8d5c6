// Writes a CAF sound file of little-endian 16-bit linear PCM whose
// header is padded to exactly 4096 bytes, so the audio frames start at byte
// 4096. Frames are appended as they are recorded; finish() completes the
// data chunk's size. Owned by one recorder; one thread at a time.
#pragma once

#include "platform/device/DeviceResult.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace qzv {

class CafWriter {
 public:
  static constexpr std::size_t headerBytes = 4096;

  CafWriter() = default;
  CafWriter(const CafWriter&) = delete;
  CafWriter& operator=(const CafWriter&) = delete;

  // Replaces `file` with a header and no frames.
  DeviceStatus open(const std::filesystem::path& file, int sampleRate, int channels);
  // Appends interleaved frames.
  DeviceStatus append(const std::vector<std::int16_t>& samples);
  // Writes the final data size and closes the file.
  DeviceStatus finish();
  bool isOpen() const { return out_.is_open(); }

 private:
  std::ofstream out_;
  std::uint64_t dataBytes_ = 0;
};

}  // namespace qzv
