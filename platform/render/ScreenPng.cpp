#include "platform/render/ScreenPng.h"

#include <libdeflate.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace qzv {
namespace {

// The fast settings: a screenshot is written once and read back rarely.
constexpr int compressionLevel = 3;
constexpr int mostBands = 8;
// Below this many rows a band costs more to start than it saves.
constexpr int fewestRowsABand = 128;

// One band's piece of the zlib stream: raw deflate data ending on a byte
// boundary (the last band ends the stream), and the Adler-32 of its input.
struct DeflatedBand {
  const unsigned char* bytes = nullptr;
  std::size_t size = 0;
  uLong adler = 0;
  uLong inputSize = 0;
  bool done = false;
};

// Room for zlib's state at the window and memory level used (about 270 KB).
constexpr std::size_t stateRoom = 320 * 1024;

// Each piece of a band's memory starts 16 bytes apart from the last at least.
std::size_t aligned(std::size_t size) { return (size + 15) / 16 * 16; }

// A band's working memory, cut from one block that the caller allocates
// before the threads start: a band thread allocates nothing of its own, so
// none of them maps a heap or a buffer while the others fault their pages in.
struct BandMemory {
  unsigned char* state = nullptr;  // stateRoom bytes, handed to zlib in order
  std::size_t stateUsed = 0;
  unsigned char* line = nullptr;  // one row as PNG stores it
  unsigned char* out = nullptr;   // room for the band's compressed bytes
  std::size_t outRoom = 0;
};

// zlib's allocations for a band: from its state room while it lasts, then
// from the heap.
voidpf allocateState(voidpf opaque, uInt items, uInt size) {
  auto* memory = static_cast<BandMemory*>(opaque);
  const std::size_t bytes = static_cast<std::size_t>(items) * size;
  const std::size_t at = aligned(memory->stateUsed);
  if (at + bytes > stateRoom) return std::calloc(items, size);
  memory->stateUsed = at + bytes;
  return memory->state + at;
}

void freeState(voidpf opaque, voidpf address) {
  auto* memory = static_cast<BandMemory*>(opaque);
  auto* byte = static_cast<unsigned char*>(address);
  if (byte < memory->state || byte >= memory->state + stateRoom) std::free(address);
}

// A row as PNG stores it with no filter: the filter byte 0, then R, G, B.
void rgbRow(const unsigned char* pixels, int width, unsigned char* out) {
  *out++ = 0;
  for (int x = 0; x < width; ++x, pixels += 4, out += 3) {
    std::uint32_t pixel;
    std::memcpy(&pixel, pixels, 4);
    out[0] = static_cast<unsigned char>(pixel >> 16);
    out[1] = static_cast<unsigned char>(pixel >> 8);
    out[2] = static_cast<unsigned char>(pixel);
  }
}

uInt lineSizeOf(int width) { return static_cast<uInt>(1 + width * 3); }
uLong inputSizeOf(int width, int first, int end) {
  return static_cast<uLong>(lineSizeOf(width)) * static_cast<uLong>(end - first);
}
// Room for the worst case plus the flush marker; only the pages written are touched.
std::size_t outRoomOf(int width, int first, int end) { return deflateBound(Z_NULL, inputSizeOf(width, first, end)) + 16; }

DeflatedBand deflateBand(BandMemory* memory, const unsigned char* rows, int rowBytes, int width, int first, int end,
                         bool last) {
  DeflatedBand band;
  z_stream stream{};
  stream.zalloc = &allocateState;
  stream.zfree = &freeState;
  stream.opaque = memory;
  if (deflateInit2(&stream, compressionLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return band;
  const uInt lineSize = lineSizeOf(width);
  band.inputSize = inputSizeOf(width, first, end);
  band.bytes = memory->out;
  stream.next_out = memory->out;
  stream.avail_out = static_cast<uInt>(memory->outRoom);
  band.adler = adler32(0, nullptr, 0);
  bool ok = true;
  for (int y = first; y < end && ok; ++y) {
    rgbRow(rows + static_cast<std::ptrdiff_t>(y) * rowBytes, width, memory->line);
    band.adler = libdeflate_adler32(static_cast<std::uint32_t>(band.adler), memory->line, lineSize);
    stream.next_in = memory->line;
    stream.avail_in = lineSize;
    const int flush = y + 1 < end ? Z_NO_FLUSH : (last ? Z_FINISH : Z_SYNC_FLUSH);
    const int result = deflate(&stream, flush);
    ok = stream.avail_in == 0 && (flush == Z_FINISH ? result == Z_STREAM_END : result == Z_OK);
    // A flush that filled the room may not have ended on the byte boundary.
    if (flush == Z_SYNC_FLUSH) ok = ok && stream.avail_out > 0;
  }
  band.size = memory->outRoom - stream.avail_out;
  band.done = ok;
  deflateEnd(&stream);
  return band;
}

// The bands a picture of `height` rows is cut into.
int bandCount(int height) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return std::clamp(height / fewestRowsABand, 1, std::min(mostBands, cores));
}

// All rows as the pieces of one zlib stream, compressed side by side into
// `block`, which the pieces point into.
std::vector<DeflatedBand> deflateRows(const unsigned char* rows, int rowBytes, int width, int height,
                                      std::unique_ptr<unsigned char[]>& block) {
  const int bands = bandCount(height);
  auto firstRow = [&](int band) { return static_cast<int>(static_cast<long long>(height) * band / bands); };
  const std::size_t lineRoom = aligned(lineSizeOf(width));
  std::vector<BandMemory> memory(static_cast<std::size_t>(bands));
  std::size_t blockSize = 0;
  for (int band = 0; band < bands; ++band) {
    memory[band].outRoom = outRoomOf(width, firstRow(band), firstRow(band + 1));
    blockSize += stateRoom + lineRoom + aligned(memory[band].outRoom);
  }
  block = std::make_unique_for_overwrite<unsigned char[]>(blockSize);
  unsigned char* next = block.get();
  for (BandMemory& band : memory) {
    band.state = next;
    band.line = next + stateRoom;
    band.out = band.line + lineRoom;
    next = band.out + aligned(band.outRoom);
  }
  std::vector<std::future<DeflatedBand>> others;
  // A band whose thread cannot start is compressed here, when its turn comes.
  for (int band = 1; band < bands; ++band)
    others.push_back(std::async(std::launch::async | std::launch::deferred, deflateBand, &memory[band], rows,
                                rowBytes, width, firstRow(band), firstRow(band + 1), band + 1 == bands));
  std::vector<DeflatedBand> pieces;
  pieces.push_back(deflateBand(&memory[0], rows, rowBytes, width, 0, firstRow(1), bands == 1));
  for (auto& other : others) pieces.push_back(other.get());
  return pieces;
}

void bigEndian(std::uint32_t value, unsigned char* out) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// Writes the IDAT chunk holding `pieces` as one zlib stream: the header, the
// pieces in order, and the Adler-32 of all rows.
void writeImageData(png_structp png, const std::vector<DeflatedBand>& pieces) {
  // Deflate with a 32 KB window at a fast level, with a valid check value.
  const std::array<unsigned char, 2> header{0x78, 0x5e};
  std::size_t size = header.size() + 4;
  uLong adler = adler32(0, nullptr, 0);
  for (const DeflatedBand& piece : pieces) {
    size += piece.size;
    adler = adler32_combine(adler, piece.adler, static_cast<z_off_t>(piece.inputSize));
  }
  std::array<unsigned char, 4> check{};
  bigEndian(static_cast<std::uint32_t>(adler), check.data());
  static constexpr png_byte idat[5] = {'I', 'D', 'A', 'T', '\0'};
  png_write_chunk_start(png, idat, static_cast<png_uint_32>(size));
  png_write_chunk_data(png, header.data(), header.size());
  for (const DeflatedBand& piece : pieces) png_write_chunk_data(png, piece.bytes, piece.size);
  png_write_chunk_data(png, check.data(), check.size());
  png_write_chunk_end(png);
}

}  // namespace

// libpng writes the signature and the chunks around the image data and
// reports a failure by jumping back to the setjmp, past nothing that needs
// destroying (the compressed pieces are made before it).
bool ScreenPng::write(std::FILE* out, const unsigned char* rows, int rowBytes, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  std::unique_ptr<unsigned char[]> block;
  const std::vector<DeflatedBand> pieces = deflateRows(rows, rowBytes, width, height, block);
  if (!std::all_of(pieces.begin(), pieces.end(), [](const DeflatedBand& piece) { return piece.done; })) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  writeImageData(png, pieces);
  static constexpr png_byte iend[5] = {'I', 'E', 'N', 'D', '\0'};
  png_write_chunk(png, iend, nullptr, 0);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace qzv
