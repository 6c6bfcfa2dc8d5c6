#include "platform/device/PngFastDecoder.h"

#include "platform/core/HugePageBuffer.h"
#include "platform/device/PngRowFilter.h"

#include <libdeflate.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace qzv {
namespace {

using namespace std::string_view_literals;
using Byte = std::uint8_t;

// What the chunks say: the size, the channels stored and the compressed
// pixel data, one piece per IDAT chunk.
struct PngLayout {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int channels = 0;
  std::vector<std::string_view> compressed;
};

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
  const auto* p = reinterpret_cast<const Byte*>(bytes.data() + at);
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool readHeader(std::string_view data, PngLayout& layout) {
  if (data.size() != 13) return false;
  layout.width = bigEndian32(data, 0);
  layout.height = bigEndian32(data, 4);
  const auto depth = static_cast<Byte>(data[8]), colour = static_cast<Byte>(data[9]);
  // Compression, filter method and interlace all 0.
  if (depth != 8 || (colour != 2 && colour != 6) || data.substr(10) != "\0\0\0"sv) return false;
  layout.channels = colour == 2 ? 3 : 4;
  return layout.width > 0 && layout.height > 0 && layout.width <= ImageFile::maxSide &&
         layout.height <= ImageFile::maxSide &&
         static_cast<long long>(layout.width) * layout.height <= ImageFile::maxPixels;
}

// The layout of a whole PNG of this path: IHDR first, the IDAT chunks in one
// run, IEND; any other chunk must be ancillary and not tRNS.
std::optional<PngLayout> readLayout(std::string_view bytes) {
  if (!bytes.starts_with("\x89PNG\r\n\x1a\n"sv)) return std::nullopt;
  PngLayout layout;
  bool headerRead = false, compressedEnded = false;
  for (std::size_t at = 8;;) {
    if (bytes.size() - at < 8) return std::nullopt;
    const std::uint32_t length = bigEndian32(bytes, at);
    const std::string_view type = bytes.substr(at + 4, 4);
    const std::size_t dataAt = at + 8;
    if (type == "IEND"sv) {
      if (layout.compressed.empty()) return std::nullopt;
      return layout;
    }
    if (length > bytes.size() - dataAt || bytes.size() - dataAt - length < 4) return std::nullopt;  // + CRC
    const std::string_view data = bytes.substr(dataAt, length);
    if (!headerRead) {
      if (type != "IHDR"sv || !readHeader(data, layout)) return std::nullopt;
      headerRead = true;
    } else if (type == "IDAT"sv) {
      if (compressedEnded) return std::nullopt;
      layout.compressed.push_back(data);
    } else if ((static_cast<Byte>(type[0]) & 0x20) != 0 && type != "tRNS"sv) {
      compressedEnded = !layout.compressed.empty();
    } else {
      return std::nullopt;
    }
    at = dataAt + length + 4;
  }
}

// Inflates the IDAT pieces into exactly `size` bytes at `out`.
bool inflate(const std::vector<std::string_view>& pieces, Byte* out, std::size_t size) {
  std::string joined;
  std::string_view stream = pieces.front();
  if (pieces.size() > 1) {
    for (std::string_view piece : pieces) joined += piece;
    stream = joined;
  }
  std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> decompressor{
      libdeflate_alloc_decompressor(), &libdeflate_free_decompressor};
  return decompressor && libdeflate_zlib_decompress(decompressor.get(), stream.data(), stream.size(), out, size,
                                                    nullptr) == LIBDEFLATE_SUCCESS;
}

// Writes a rebuilt row in the asked channels; `pixels` has one byte to
// spare after the row.
void writeRow(const Byte* __restrict pixels, int stored, int channels, std::size_t width, Byte* __restrict out) {
  if (stored == channels) {
    std::memcpy(out, pixels, width * static_cast<std::size_t>(channels));
  } else if (channels == 4) {
    for (std::size_t x = 0; x < width; ++x, pixels += 3, out += 4) {
      std::memcpy(out, pixels, 4);
      out[3] = 255;
    }
  } else {
    for (std::size_t x = 0; x < width; ++x, pixels += 4, out += 3) std::memcpy(out, pixels, 3);
  }
}

void freeBuffer(void* buffer) { std::free(buffer); }

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZV_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QZV_ADDRESS_SANITIZER
#endif

// A buffer the size of a screen or more goes on huge pages; under the address
// sanitizer every buffer comes from malloc, so that a write past its end is caught.
std::unique_ptr<Byte, void (*)(void*)> allocate(std::size_t size) {
#ifndef QZV_ADDRESS_SANITIZER
  if (size >= hugePageSize) return {static_cast<Byte*>(mapHugePageBuffer(size)), &unmapHugePageBuffer};
#endif
  return {static_cast<Byte*>(std::malloc(size)), &freeBuffer};
}

// Maps the whole pages of a fresh buffer in one call instead of one fault
// per page at its first write, which costs about twice as much. Best
// effort: a kernel without it leaves the pages to fault as before.
void mapPagesAtOnce(Byte* buffer, std::size_t size) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(buffer) + page - 1) / page * page;
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(buffer) + size) / page * page;
  if (end > start) (void)madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
}

}  // namespace

std::optional<ImageFile::DecodedPixels> PngFastDecoder::decode(std::string_view bytes, int channels) {
  if (channels != 3 && channels != 4) return std::nullopt;
  auto layout = readLayout(bytes);
  if (!layout) return std::nullopt;
  const std::size_t width = layout->width, height = layout->height;
  const std::size_t rowBytes = width * static_cast<std::size_t>(layout->channels);
  const std::size_t rawStride = 1 + rowBytes, outStride = width * static_cast<std::size_t>(channels);
  const std::size_t rawSize = height * rawStride, outSize = height * outStride;
  // The rows inflate into the buffer's tail and are rebuilt forward into its
  // head: so the returned buffer is the only full-size allocation.
  const std::size_t bufferSize = std::max(rawSize, outSize);
  ImageFile::DecodedPixels pixels{allocate(bufferSize), static_cast<int>(width), static_cast<int>(height)};
  if (!pixels.bytes) return std::nullopt;
  Byte* const buffer = pixels.bytes.get();
  mapPagesAtOnce(buffer, bufferSize);
  Byte* const raw = buffer + (bufferSize - rawSize);
  if (!inflate(layout->compressed, raw, rawSize)) return std::nullopt;

  std::vector<Byte> rows(3 * rowBytes + 1, 0);  // the spare byte for writeRow
  Byte* above = rows.data();
  Byte* current = above + rowBytes;
  Byte* next = current + rowBytes;
  constexpr int paeth = 4;
  for (std::size_t y = 0; y < height;) {
    // Output row y ends at (y+1)*outStride; unread raw rows begin at (raw-buffer)+(y+1)*rawStride, where
    // raw-buffer = height*max(0, outStride-rawStride) >= (y+1)*(outStride-rawStride): none is overwritten.
    const Byte* filtered = raw + y * rawStride;
    if (y + 1 < height && filtered[0] == paeth && filtered[rawStride] == paeth) {
      if (!PngRowFilter::unfilterPaethPair(layout->channels, filtered + 1, filtered + rawStride + 1, above, current,
                                           next, rowBytes))
        return std::nullopt;
      writeRow(current, layout->channels, channels, width, buffer + y * outStride);
      writeRow(next, layout->channels, channels, width, buffer + (y + 1) * outStride);
      std::swap(above, next);  // next row's above is `next`; the old above is free
      y += 2;
    } else {
      if (!PngRowFilter::unfilter(filtered[0], layout->channels, filtered + 1, above, current, rowBytes))
        return std::nullopt;
      writeRow(current, layout->channels, channels, width, buffer + y * outStride);
      std::swap(above, current);
      y += 1;
    }
  }
  return pixels;
}

}  // namespace qzv
