// Fuzzes the quick PNG decoder against stb: the input as picture bytes, and
// the input as the filtered rows of a sound RGB or RGBA picture (so the rows
// reach the unfilter). Whenever the quick path takes a picture, its pixels
// must be stb's; a difference, a crash or a leak is a finding.
#include "platform/device/PngFastDecoder.h"

#include <libdeflate.h>
#include <stb_image.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace qzv {
namespace {

void expectStbsPixels(std::string_view bytes) {
  for (int channels : {3, 4}) {
    auto quick = PngFastDecoder::decode(bytes, channels);
    if (!quick) continue;
    int width = 0, height = 0, stored = 0;
    stbi_uc* expected = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &width, &height, &stored, channels);
    if (!expected || width != quick->width || height != quick->height ||
        std::memcmp(expected, quick->bytes.get(), static_cast<std::size_t>(width) * height * channels) != 0)
      std::abort();
    stbi_image_free(expected);
  }
}

std::string bigEndian(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

std::string chunk(const std::string& type, std::string_view data) {
  std::string typed = type;
  typed += data;
  return bigEndian(static_cast<std::uint32_t>(data.size())) + typed +
         bigEndian(libdeflate_crc32(0, typed.data(), typed.size()));
}

// A PNG whose width, colour type and IDAT chunk size `shape` chooses, of as
// many whole rows as `rows` holds; empty when it holds none.
std::string pictureOfRows(std::uint8_t shape, std::string_view rows) {
  const std::uint32_t width = 1 + (shape & 31u);
  const bool alpha = (shape & 32u) != 0;
  const std::size_t rowBytes = 1 + width * (alpha ? 4 : 3);
  const std::size_t height = rows.size() / rowBytes;
  if (height == 0) return {};
  rows = rows.substr(0, height * rowBytes);
  std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor{libdeflate_alloc_compressor(1),
                                                                                      &libdeflate_free_compressor};
  std::string stream(libdeflate_zlib_compress_bound(compressor.get(), rows.size()), '\0');
  stream.resize(libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), stream.data(), stream.size()));
  std::string png("\x89PNG\r\n\x1a\n", 8);
  png += chunk("IHDR", bigEndian(width) + bigEndian(static_cast<std::uint32_t>(height)) + '\x08' +
                           (alpha ? '\x06' : '\x02') + std::string(3, '\0'));
  const std::size_t piece = (shape & 64u) != 0 ? 7 : stream.size();
  for (std::size_t at = 0; at < stream.size(); at += piece) png += chunk("IDAT", std::string_view(stream).substr(at, piece));
  return png + chunk("IEND", "");
}

}  // namespace
}  // namespace qzv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qzv;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  expectStbsPixels(bytes);
  if (size > 1) expectStbsPixels(pictureOfRows(data[0], bytes.substr(1)));
  return 0;
}
