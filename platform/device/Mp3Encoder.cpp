/*
 * Turns a raw PCM recording into an MP3 by feeding LAME fixed-size passes and collecting its
 * output in memory. The LAME functions come from a library loaded at run time, and an encoder
 * handle lives for one call. The MP3 is written once, after the flush, so an encoding error part
 * way leaves no partial file.
 */
#include "platform/device/Mp3Encoder.h"

#include "platform/core/SharedLibrary.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/LoadedLibrary.h"

#include <lame/lame.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace qzv {
namespace {

constexpr std::size_t framesPerPass = 8192;
// LAME's own bound for one call: 1.25 bytes per frame plus 7200.
constexpr std::size_t mp3BufferBytes = framesPerPass * 5 / 4 + 7200;

// The LAME functions, loaded at the first encoding.
struct Lame {
  // Declared before the functions, since members are initialised in order and these are looked up
  // in it.
  SharedLibrary library{"libmp3lame.so.0"};
  QZV_LIBRARY_FUNCTION(library, lame_init);
  QZV_LIBRARY_FUNCTION(library, lame_close);
  QZV_LIBRARY_FUNCTION(library, lame_set_in_samplerate);
  QZV_LIBRARY_FUNCTION(library, lame_set_VBR);
  QZV_LIBRARY_FUNCTION(library, lame_init_params);
  QZV_LIBRARY_FUNCTION(library, lame_encode_buffer_interleaved);
  QZV_LIBRARY_FUNCTION(library, lame_encode_flush);
};

}  // namespace

DeviceResult<Mp3Encoding> Mp3Encoder::encodeFile(const std::filesystem::path& pcmFile, std::size_t headerBytes,
                                                 const std::filesystem::path& mp3File, int inputSampleRate,
                                                 Empty empty) {
  std::error_code ignored;
  std::filesystem::remove(mp3File, ignored);
  std::ifstream in(pcmFile, std::ios::binary);
  if (!in) return DeviceError{"cannot read recording " + pcmFile.string() + ": " + std::strerror(errno)};
  in.seekg(static_cast<std::streamoff>(headerBytes));

  auto loaded = loadedLibrary<Lame>();
  if (!loaded) return DeviceError{loaded.error()};
  const Lame& lib = *loaded.value();
  // The deleter runs lame_close on every return path below.
  std::unique_ptr<lame_global_flags, decltype(lib.lame_close)> lame(lib.lame_init(), lib.lame_close);
  if (!lame) return DeviceError{"the MP3 encoder cannot start"};
  lib.lame_set_in_samplerate(lame.get(), inputSampleRate);
  lib.lame_set_VBR(lame.get(), vbr_default);
  // Must follow the setters, as it fixes the settings for the encoding.
  if (lib.lame_init_params(lame.get()) < 0) return DeviceError{"the MP3 encoder refuses its settings"};

  // Two samples per frame, left and right, so a pass holds up to 16384 samples or 32768 bytes.
  std::vector<std::int16_t> pcm(framesPerPass * 2);
  std::vector<unsigned char> mp3(mp3BufferBytes);
  // LAME's bound for the whole file, so that no pass allocates.
  std::error_code sizeError;
  const auto fileBytes = std::filesystem::file_size(pcmFile, sizeError);
  // A frame is 4 bytes: a 44144-byte file with a 44-byte header gives 11025. The size test keeps
  // the unsigned subtraction from wrapping when the file is shorter than its header.
  const std::size_t frameBound = sizeError || fileBytes < headerBytes ? 0 : (fileBytes - headerBytes) / 4;
  std::string encoded;
  encoded.reserve(frameBound * 5 / 4 + 2 * 7200);
  Mp3Encoding summary;
  for (;;) {
    in.read(reinterpret_cast<char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * sizeof(std::int16_t)));
    // Counts whole frames, so 10 bytes read give 2. With 20000 frames the passes take 8192, 8192
    // and 3616; the next read gives 0, which flushes what LAME still holds and ends the loop.
    auto frames = static_cast<std::size_t>(in.gcount()) / 4;
    int written = frames > 0 ? lib.lame_encode_buffer_interleaved(lame.get(), pcm.data(), static_cast<int>(frames),
                                                                  mp3.data(), static_cast<int>(mp3.size()))
                             : lib.lame_encode_flush(lame.get(), mp3.data(), static_cast<int>(mp3.size()));
    if (written < 0) return DeviceError{"the MP3 encoder failed (code " + std::to_string(written) + ")"};
    encoded.append(reinterpret_cast<const char*>(mp3.data()), static_cast<std::size_t>(written));
    summary.frames += frames;
    if (frames == 0) break;
  }
  // Tested before the write, so an empty recording leaves no MP3 unless the caller asked for one.
  if (summary.frames == 0 && empty == Empty::fails) return DeviceError{"recording " + pcmFile.string() + " holds no audio"};
  auto saved = AtomicFile::write(mp3File, encoded);
  if (!saved) return DeviceError{saved.error()};
  summary.bytes = encoded.size();
  return summary;
}

}  // namespace qzv
