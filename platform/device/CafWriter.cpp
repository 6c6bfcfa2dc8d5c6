/*
 * Streams 16-bit samples into a CAF file whose header has a fixed size. open() writes the complete
 * header with a provisional data size, append() adds samples and counts their bytes, and finish()
 * seeks back to overwrite that size with the counted one. The header layout and the seek position
 * come from the same constants, so a change to the chunks written in open() must be matched there.
 */
#include "platform/device/CafWriter.h"

#include <bit>
#include <cstring>

namespace qzv {
namespace {

constexpr std::size_t descOffset = 8, descBytes = 32;
// The 8 byte file header, the 12 byte desc chunk header and its 32 byte body put the free chunk at
// 52.
constexpr std::size_t freeOffset = descOffset + 12 + descBytes;
constexpr std::size_t dataOffset = CafWriter::headerBytes - 16;  // chunk header 12 bytes + edit count 4
// The padding fills the gap up to the data chunk: 4096 - 16 = 4080, less 52 and the free chunk's
// own 12 byte header, leaves 4016 bytes.
constexpr std::size_t freeBytes = dataOffset - freeOffset - 12;
constexpr std::uint32_t littleEndianFlag = 2;

// Appends the lowest `bytes` bytes of `value`, highest first. The header numbers are big-endian,
// unlike the samples.
void putBig(std::vector<char>& out, std::uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void putTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

DeviceStatus CafWriter::open(const std::filesystem::path& file, int sampleRate, int channels) {
  // A file stream that is still open refuses another open(), so an earlier recording is closed
  // first; without finish() its data size stays provisional.
  out_.close();
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) return DeviceError{"cannot write recording " + file.string() + ": " + std::strerror(errno)};
  std::vector<char> header;
  putTag(header, "caff");
  putBig(header, 1, 2);  // version
  putBig(header, 0, 2);  // flags
  putTag(header, "desc");
  putBig(header, descBytes, 8);
  putBig(header, std::bit_cast<std::uint64_t>(static_cast<double>(sampleRate)), 8);
  putTag(header, "lpcm");
  putBig(header, littleEndianFlag, 4);
  putBig(header, static_cast<std::uint64_t>(channels) * 2, 4);  // bytes per packet
  putBig(header, 1, 4);                                          // frames per packet
  putBig(header, static_cast<std::uint64_t>(channels), 4);
  putBig(header, 16, 4);
  putTag(header, "free");
  putBig(header, freeBytes, 8);
  header.resize(header.size() + freeBytes, 0);
  putTag(header, "data");
  putBig(header, 4, 8);  // the edit count alone until finish()
  putBig(header, 0, 4);  // edit count
  out_.write(header.data(), static_cast<std::streamsize>(header.size()));
  dataBytes_ = 0;
  if (!out_) return DeviceError{"cannot write recording " + file.string()};
  return Done{};
}

DeviceStatus CafWriter::append(const std::vector<std::int16_t>& samples) {
  if (!out_.is_open()) return DeviceError{"recording file is not open"};
  std::vector<char> bytes;
  bytes.reserve(samples.size() * 2);
  for (std::int16_t sample : samples) {
    // Going through the unsigned type gives the two bytes in little-endian order on any host: -2
    // is 0xFFFE and is stored as FE, FF.
    auto value = static_cast<std::uint16_t>(sample);
    bytes.push_back(static_cast<char>(value & 0xff));
    bytes.push_back(static_cast<char>(value >> 8));
  }
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out_) return DeviceError{"cannot append to the recording (disk full?)"};
  dataBytes_ += bytes.size();
  return Done{};
}

DeviceStatus CafWriter::finish() {
  if (!out_.is_open()) return Done{};
  std::vector<char> size;
  // The chunk size includes the 4 byte edit count: 1000 stereo frames are 4000 bytes and give
  // 4004.
  putBig(size, dataBytes_ + 4, 8);
  // Skips the 4 byte "data" tag to land on the size field.
  out_.seekp(static_cast<std::streamoff>(dataOffset + 4));
  out_.write(size.data(), static_cast<std::streamsize>(size.size()));
  // An earlier failed append() leaves the stream in its error state, so this is false then too;
  // the file is closed either way.
  bool good = static_cast<bool>(out_);
  out_.close();
  if (!good) return DeviceError{"cannot complete the recording file"};
  return Done{};
}

}  // namespace qzv
