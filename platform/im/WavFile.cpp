/*
 * Converts between mono 16-bit samples in memory and the bytes of a WAV file. Reading loads the
 * whole file, walks its chunks until a data chunk that follows a usable format chunk, and averages
 * the channels of each frame into one sample. Writing builds a 44-byte header and the samples in
 * one string and puts it on disk in a single write. The numbers are taken apart and put together
 * byte by byte, lowest first, so the result does not depend on the byte order of the machine.
 */
#include "platform/im/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace qzv {

namespace {

// The top byte is widened to unsigned before the shift, since a value of 0x80 or more shifted by
// 24 does not fit a signed int.
std::uint32_t readU32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t readU16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void putU32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}
void putU16(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xff));
  out.push_back(static_cast<char>(value >> 8));
}

}  // namespace

std::optional<WavClip> WavFile::read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return std::nullopt;
  int channels = 0;
  WavClip clip;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::uint32_t size = readU32(data + at + 4);
    const unsigned char* chunk = data + at + 8;
    // The loop condition keeps this subtraction from wrapping. A chunk that claims more bytes than
    // remain rejects the file, so the reads below stay inside the buffer.
    if (size > bytes.size() - at - 8) return std::nullopt;
    if (std::memcmp(data + at, "fmt ", 4) == 0 && size >= 16) {
      if (readU16(chunk) != 1 || readU16(chunk + 14) != 16) return std::nullopt;  // PCM, 16 bits
      channels = readU16(chunk + 2);
      clip.sampleRate = static_cast<int>(readU32(chunk + 4));
      // The data branch needs this flag, which also keeps a channel count of zero from reaching
      // the divisions there.
      haveFormat = channels >= 1 && clip.sampleRate > 0;
    } else if (std::memcmp(data + at, "data", 4) == 0 && haveFormat) {
      // A last incomplete frame is dropped: 10 bytes of stereo hold 10 / 4 = 2 frames.
      std::size_t frames = size / (2 * static_cast<std::size_t>(channels));
      clip.samples.reserve(frames);
      for (std::size_t frame = 0; frame < frames; ++frame) {
        int sum = 0;
        for (int c = 0; c < channels; ++c)
          sum += static_cast<std::int16_t>(readU16(chunk + (frame * channels + c) * 2));
        clip.samples.push_back(static_cast<std::int16_t>(sum / channels));
      }
      return clip;
    }
    // Chunks start at even offsets, so an odd size has one padding byte: size 5 at offset 12 leads
    // to 12 + 8 + 5 + 1 = 26.
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

bool WavFile::write(const std::filesystem::path& file, const WavClip& clip) {
  std::string out = "RIFF";
  auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  // The RIFF size counts what follows this field: the 44 header bytes less the first 8, plus the
  // samples.
  putU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  putU32(out, 16);
  putU16(out, 1);
  putU16(out, 1);
  putU32(out, static_cast<std::uint32_t>(clip.sampleRate));
  putU32(out, static_cast<std::uint32_t>(clip.sampleRate * 2));
  putU16(out, 2);
  putU16(out, 16);
  out += "data";
  putU32(out, dataBytes);
  for (std::int16_t sample : clip.samples) putU16(out, static_cast<std::uint16_t>(sample));
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(out.data(), static_cast<std::streamsize>(out.size()));
  // A file that could not be opened and a write that failed both show here, as the stream keeps
  // its error state.
  return static_cast<bool>(stream.flush());
}

}  // namespace qzv
