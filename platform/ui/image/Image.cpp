/*
 * Converts straight-alpha RGBA bytes into the premultiplied ARGB words that Cairo draws from, and
 * owns the resulting surface. fromRgba() writes into a surface allocated by Cairo, while
 * adoptRgba() converts inside the buffer it is given and falls back to copying when the row layout
 * does not fit. fromBitmap() widens grey or RGB pixels to RGBA before it joins the same path. Rows
 * are converted one by one, with a quick route for opaque ones.
 */
#include "platform/ui/image/Image.h"

#include "platform/device/Bitmap.h"

#include <cairo.h>

#include <atomic>
#include <bit>
#include <cstring>
#include <vector>

namespace qzv {
namespace {

// Atomic because pictures may be made on several threads at once; the first id is 1.
std::uint64_t nextImageId() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

// RGBA bytes read as one word each put red in the low byte.
static_assert(std::endian::native == std::endian::little);

// Four words at a time: the compiler leaves the plain loops unvectorised at -O2.
using Words = std::uint32_t __attribute__((vector_size(16)));
constexpr int wordsAtOnce = sizeof(Words) / sizeof(std::uint32_t);

// ANDs the pixels together: the top byte stays 0xFF only if each alpha is 0xFF, so a single 0x80
// is enough to fail the row. The second loop takes the up to three pixels left over.
bool isOpaqueRow(const std::uint32_t* rgba, int width) {
  Words together = ~Words{};
  int x = 0;
  for (; x + wordsAtOnce <= width; x += wordsAtOnce) {
    Words words;
    // memcpy puts no alignment demand on the row, unlike a direct load of a 16-byte vector.
    std::memcpy(&words, rgba + x, sizeof words);
    together &= words;
  }
  std::uint32_t alphas = 0xFF000000u & together[0] & together[1] & together[2] & together[3];
  for (; x < width; ++x) alphas &= rgba[x];
  return alphas == 0xFF000000u;
}

// An opaque RGBA word (or four) as an ARGB word: red and blue change places.
template <class Word>
Word redAndBlueSwapped(Word word) {
  // Red 0x11, green 0x22, blue 0x33 are read as 0xFF332211; alpha and green stay, the outer two
  // swap, giving 0xFF112233.
  return (word & 0xFF00FF00u) | ((word & 0xFFu) << 16) | ((word >> 16) & 0xFFu);
}

void swapRedAndBlue(std::uint32_t* rgba, int width) {
  int x = 0;
  for (; x + wordsAtOnce <= width; x += wordsAtOnce) {
    Words words;
    std::memcpy(&words, rgba + x, sizeof words);
    words = redAndBlueSwapped(words);
    std::memcpy(rgba + x, &words, sizeof words);
  }
  for (; x < width; ++x) rgba[x] = redAndBlueSwapped(rgba[x]);
}

// Straight-alpha RGBA bytes into premultiplied ARGB words; `out` may be `in`.
// An opaque row, the usual one, only changes its byte order, four pixels at
// a time.
void premultiplyRow(const std::uint8_t* in, std::uint32_t* out, int width) {
  if (isOpaqueRow(reinterpret_cast<const std::uint32_t*>(in), width)) {
    // For an in-place conversion the bytes are there already, and memcpy must not be given
    // overlapping ranges.
    if (static_cast<const void*>(out) != in) std::memcpy(out, in, static_cast<std::size_t>(width) * 4);
    swapRedAndBlue(out, width);
    return;
  }
  for (int x = 0; x < width; ++x, in += 4) {
    std::uint32_t red = in[0], green = in[1], blue = in[2], alpha = in[3];
    if (alpha != 255) {
      // Adding 127 rounds to the nearest value: 201 at alpha 128 gives 25855 / 255 = 101, where
      // plain division would give 100.
      auto premultiply = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
      red = premultiply(red);
      green = premultiply(green);
      blue = premultiply(blue);
    }
    out[x] = (alpha << 24) | (red << 16) | (green << 8) | blue;
  }
}

}  // namespace

Image::Image(cairo_surface_t* surface, double scale)
    : surface_(surface), scale_(scale > 0 ? scale : 1), id_(nextImageId()) {}

Image::~Image() { cairo_surface_destroy(surface_); }

std::shared_ptr<const Image> Image::fromRgba(const std::uint8_t* rgba, int width, int height, double scale) {
  if (width <= 0 || height <= 0) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    // Cairo reports failure through an error surface, not a null pointer, and that surface is
    // destroyed like any other.
    cairo_surface_destroy(surface);
    return nullptr;
  }
  // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards, so
  // that it does not rely on stale contents.
  cairo_surface_flush(surface);
  unsigned char* rows = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  // Source rows are packed at width * 4 bytes, but the surface's rows are `stride` bytes apart, so
  // the two offsets are worked out separately.
  for (int y = 0; y < height; ++y)
    premultiplyRow(rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4,
                   reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * stride), width);
  cairo_surface_mark_dirty(surface);
  return std::make_shared<const Image>(surface, scale);
}

std::shared_ptr<const Image> Image::adoptRgba(std::uint8_t* rgba, int width, int height, double scale,
                                              void (*release)(void*)) {
  // Cairo identifies user data by the address of its key, so the key has to be static.
  static cairo_user_data_key_t pixelsKey;
  // Converting in place needs Cairo's stride to equal the packed row length. Otherwise the pixels
  // are copied, and `rgba` is released here even when the size is refused and the result is
  // nullptr.
  if (width <= 0 || height <= 0 || cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) != width * 4) {
    std::shared_ptr<const Image> copied = fromRgba(rgba, width, height, scale);
    release(rgba);
    return copied;
  }
  // Each pixel is read before it is overwritten: RGBA bytes become ARGB words in place.
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
    premultiplyRow(row, reinterpret_cast<std::uint32_t*>(row), width);
  }
  cairo_surface_t* surface = cairo_image_surface_create_for_data(rgba, CAIRO_FORMAT_ARGB32, width, height, width * 4);
  // Once the user data is attached, Cairo calls `release` when the surface is finally destroyed.
  // If either step fails nothing is attached, so the buffer is given back by hand, exactly once.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(surface, &pixelsKey, rgba, release) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    release(rgba);
    return nullptr;
  }
  return std::make_shared<const Image>(surface, scale);
}

std::shared_ptr<const Image> Image::fromBitmap(const Bitmap& bitmap, double scale) {
  if (bitmap.empty()) return nullptr;
  if (bitmap.channels() == 4) return fromRgba(bitmap.bytes().data(), bitmap.width(), bitmap.height(), scale);
  const auto pixels = static_cast<std::size_t>(bitmap.width()) * static_cast<std::size_t>(bitmap.height());
  std::vector<std::uint8_t> rgba(pixels * 4);
  // A single channel is repeated into red, green and blue; these formats carry no alpha, so 255 is
  // filled in.
  const bool grey = bitmap.channels() == 1;
  std::uint8_t* out = rgba.data();
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x, out += 4) {
      const std::uint8_t* in = bitmap.pixel(x, y);
      out[0] = in[0];
      out[1] = grey ? in[0] : in[1];
      out[2] = grey ? in[0] : in[2];
      out[3] = 255;
    }
  return fromRgba(rgba.data(), bitmap.width(), bitmap.height(), scale);
}

int Image::pixelWidth() const { return cairo_image_surface_get_width(surface_); }
int Image::pixelHeight() const { return cairo_image_surface_get_height(surface_); }

Size Image::size() const { return Size{pixelWidth() / scale_, pixelHeight() / scale_}; }

std::size_t Image::byteSize() const {
  // Uses the stride, so any padding at the row ends is counted as well.
  return static_cast<std::size_t>(cairo_image_surface_get_stride(surface_)) * static_cast<std::size_t>(pixelHeight());
}

std::uint32_t Image::pixel(int x, int y) const {
  const unsigned char* rows = cairo_image_surface_get_data(surface_);
  std::uint32_t value;
  // The row offset is in bytes, hence x * 4. Nothing checks the range, so a point outside reads
  // beyond the row or the buffer.
  std::memcpy(&value, rows + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface_) + x * 4, 4);
  return value;
}

}  // namespace qzv
