/*
 * Reads just enough of an ISO media file's box structure to tell its format and length. nextBox
 * parses one box header at the stream's position and gives absolute file offsets, with which the
 * callers seek into a box or past it. check looks at the brands in the first box; duration walks
 * the boxes down to the movie header. Media data is skipped, not read.
 */
#include "platform/device/Mpeg4File.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <set>
#include <string>

namespace qzv {
namespace {

// Most significant byte first: 00 00 03 E8 gives 1000. At the end of the file it returns 0 and
// leaves the stream failed, which callers can test.
std::uint64_t readBig(std::istream& in, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) {
    int byte = in.get();
    if (byte == EOF) return 0;
    value = (value << 8) | static_cast<std::uint8_t>(byte);
  }
  return value;
}

struct Box {
  std::string type;
  std::uint64_t start = 0;    // first byte of the box
  std::uint64_t payload = 0;  // first byte after the header
  std::uint64_t end = 0;
};

// The box at the stream's position, or nullopt past `limit` or on a damaged size.
std::optional<Box> nextBox(std::istream& in, std::uint64_t limit) {
  Box box;
  box.start = static_cast<std::uint64_t>(in.tellg());
  if (box.start + 8 > limit) return std::nullopt;
  std::uint64_t size = readBig(in, 4);
  std::array<char, 4> type{};
  in.read(type.data(), 4);
  if (!in) return std::nullopt;
  box.type.assign(type.data(), 4);
  box.payload = box.start + 8;
  // Size 1 means that the real size follows in 8 bytes, making the header 16 bytes long. Size 0
  // means that the box runs to the limit: the end of the file, or of the enclosing box.
  if (size == 1) {
    size = readBig(in, 8);
    box.payload += 8;
  } else if (size == 0) {
    size = limit - box.start;
  }
  // The size includes the header, so a 32-bit size of 5 is refused. A 64-bit size cut off by the
  // end of the file reads as 0 and is refused too.
  if (size < box.payload - box.start || box.start + size > limit) return std::nullopt;
  box.end = box.start + size;
  return box;
}

std::uint64_t fileSize(const std::filesystem::path& file) {
  std::error_code code;
  auto size = std::filesystem::file_size(file, code);
  // With 0 as the limit, nextBox finds no box, so an unreadable size ends in the callers' errors.
  return code ? 0 : size;
}

}  // namespace

DeviceStatus Mpeg4File::check(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return DeviceError{"no movie file " + file.string()};
  auto box = nextBox(in, fileSize(file));
  if (!box || box->type != "ftyp") return DeviceError{file.string() + " is not an ISO media file"};
  static const std::set<std::string> mpeg4Brands = {"isom", "iso2", "iso3", "iso4", "iso5", "iso6",
                                                    "mp41", "mp42", "avc1", "M4V ", "dash"};
  // One known brand is enough, main or compatible. In a 24-byte box at the file's start, this
  // reads offsets 8, 16 and 20 and skips 12.
  for (std::uint64_t at = box->payload; at + 4 <= box->end; at += 4) {
    if (at == box->payload + 4) continue;  // the minor version
    in.seekg(static_cast<std::streamoff>(at));
    std::array<char, 4> brand{};
    in.read(brand.data(), 4);
    if (in && mpeg4Brands.count(std::string(brand.data(), 4))) return Done{};
  }
  return DeviceError{file.string() + " is not MPEG-4 (its brands name another format)"};
}

DeviceResult<double> Mpeg4File::duration(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return DeviceError{"no movie file " + file.string()};
  std::uint64_t limit = fileSize(file);
  while (auto box = nextBox(in, limit)) {
    if (box->type == "moov") {
      in.seekg(static_cast<std::streamoff>(box->payload));
      while (auto inner = nextBox(in, box->end)) {
        if (inner->type == "mvhd") {
          in.seekg(static_cast<std::streamoff>(inner->payload));
          int version = static_cast<int>(readBig(in, 1));
          readBig(in, 3);
          // Skips the creation and modification times, 8 bytes each in version 1 and otherwise 4;
          // the length field widens likewise.
          readBig(in, version == 1 ? 16 : 8);
          std::uint64_t timescale = readBig(in, 4);
          std::uint64_t length = readBig(in, version == 1 ? 8 : 4);
          if (!in || timescale == 0) return DeviceError{file.string() + " has a damaged movie header"};
          // The length is in timescale units: 4500 at 600 per second is 7.5 seconds.
          return static_cast<double>(length) / static_cast<double>(timescale);
        }
        in.seekg(static_cast<std::streamoff>(inner->end));
      }
      // The search ends with the first moov, even if it held no mvhd.
      break;
    }
    in.seekg(static_cast<std::streamoff>(box->end));
  }
  return DeviceError{file.string() + " has no movie header"};
}

}  // namespace qzv
