// Encodes recorded PCM to MP3 with LAME: 16-bit interleaved stereo frames at
// the given input rate, the library's default variable-bit-rate mode,
// everything else at the library's defaults. Stateless; any thread (the
// encoding runs to its end in the calling thread).
#pragma once

#include "platform/device/DeviceResult.h"

#include <cstddef>
#include <filesystem>

namespace qzv {

struct Mp3Encoding {
  std::size_t frames = 0;  // PCM frames read
  std::size_t bytes = 0;   // MP3 bytes written
};

class Mp3Encoder {
 public:
  // What a file without frames gives: a failure, or an MP3 file holding
  // only what the encoder's flush returns.
  enum class Empty { fails, flushed };

  // Reads the frames of `pcmFile` after its first `headerBytes` bytes (a
  // trailing partial frame is ignored), encodes them and writes `mp3File`
  // anew. Any old `mp3File` is removed first, so a failure leaves none.
  // Fails when the file cannot be read, LAME refuses, or (unless `empty`
  // says flushed) the file holds no frame.
  static DeviceResult<Mp3Encoding> encodeFile(const std::filesystem::path& pcmFile, std::size_t headerBytes,
                                              const std::filesystem::path& mp3File, int inputSampleRate = 11025,
                                              Empty empty = Empty::fails);
};

}  // namespace qzv
