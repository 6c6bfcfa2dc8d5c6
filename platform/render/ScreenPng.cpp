#include "platform/render/ScreenPng.h"

#include <libdeflate.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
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
  std::unique_ptr<unsigned char[]> bytes;
  std::size_t size = 0;
  uLong adler = 0;
  uLong inputSize = 0;
  bool done = false;
};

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

DeflatedBand deflateBand(const unsigned char* rows, int rowBytes, int width, int first, int end, bool last) {
  DeflatedBand band;
  z_stream stream{};
  if (deflateInit2(&stream, compressionLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return band;
  const auto lineSize = static_cast<uInt>(1 + width * 3);
  band.inputSize = static_cast<uLong>(lineSize) * static_cast<uLong>(end - first);
  // Room for the worst case plus the flush marker; only the pages written are touched.
  const std::size_t room = deflateBound(&stream, band.inputSize) + 16;
  band.bytes = std::make_unique_for_overwrite<unsigned char[]>(room);
  stream.next_out = band.bytes.get();
  stream.avail_out = static_cast<uInt>(room);
  std::vector<unsigned char> line(lineSize);
  band.adler = adler32(0, nullptr, 0);
  bool ok = true;
  for (int y = first; y < end && ok; ++y) {
    rgbRow(rows + static_cast<std::ptrdiff_t>(y) * rowBytes, width, line.data());
    band.adler = libdeflate_adler32(static_cast<std::uint32_t>(band.adler), line.data(), lineSize);
    stream.next_in = line.data();
    stream.avail_in = lineSize;
    const int flush = y + 1 < end ? Z_NO_FLUSH : (last ? Z_FINISH : Z_SYNC_FLUSH);
    const int result = deflate(&stream, flush);
    ok = stream.avail_in == 0 && (flush == Z_FINISH ? result == Z_STREAM_END : result == Z_OK);
    // A flush that filled the room may not have ended on the byte boundary.
    if (flush == Z_SYNC_FLUSH) ok = ok && stream.avail_out > 0;
  }
  band.size = room - stream.avail_out;
  band.done = ok;
  deflateEnd(&stream);
  return band;
}

// The bands a picture of `height` rows is cut into.
int bandCount(int height) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return std::clamp(height / fewestRowsABand, 1, std::min(mostBands, cores));
}

// All rows as the pieces of one zlib stream, compressed side by side.
std::vector<DeflatedBand> deflateRows(const unsigned char* rows, int rowBytes, int width, int height) {
  const int bands = bandCount(height);
  std::vector<std::future<DeflatedBand>> others;
  auto firstRow = [&](int band) { return static_cast<int>(static_cast<long long>(height) * band / bands); };
  // A band whose thread cannot start is compressed here, when its turn comes.
  for (int band = 1; band < bands; ++band)
    others.push_back(std::async(std::launch::async | std::launch::deferred, deflateBand, rows, rowBytes, width,
                                firstRow(band), firstRow(band + 1), band + 1 == bands));
  std::vector<DeflatedBand> pieces;
  pieces.push_back(deflateBand(rows, rowBytes, width, 0, firstRow(1), bands == 1));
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
  for (const DeflatedBand& piece : pieces) png_write_chunk_data(png, piece.bytes.get(), piece.size);
  png_write_chunk_data(png, check.data(), check.size());
  png_write_chunk_end(png);
}

}  // namespace

// libpng writes the signature and the chunks around the image data and
// reports a failure by jumping back to the setjmp, past nothing that needs
// destroying (the compressed pieces are made before it).
bool ScreenPng::write(std::FILE* out, const unsigned char* rows, int rowBytes, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  const std::vector<DeflatedBand> pieces = deflateRows(rows, rowBytes, width, height);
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
