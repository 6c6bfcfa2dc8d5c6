#include "platform/render/ScreenCanvas.h"

#include "platform/render/CairoShapes.h"
#include "platform/render/ViewRenderer.h"

#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace qzv {
namespace {

// Writes `height` rows of cairo's 32-bit 0x00RRGGBB pixels as an 8-bit RGB
// PNG: libpng drops the unused byte and orders the other three row by row,
// with no copy of the picture. libpng reports a failure by jumping back to
// the setjmp, past nothing that needs destroying.
bool writeRgbRows(std::FILE* out, const unsigned char* rows, int rowBytes, int width, int height) {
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
  // The fast settings: a screenshot is written once and read back rarely.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  if constexpr (std::endian::native == std::endian::little) {
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
  } else {
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
  }
  for (int y = 0; y < height; ++y) png_write_row(png, rows + static_cast<std::ptrdiff_t>(y) * rowBytes);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

ScreenCanvas::ScreenCanvas(Size points, double scale)
    : size_(points),
      scale_(scale),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(points.width * scale)),
                                          static_cast<int>(std::lround(points.height * scale)))) {}

ScreenCanvas::~ScreenCanvas() { cairo_surface_destroy(surface_); }

void ScreenCanvas::draw(ViewRenderer& renderer, View& root, Color background) {
  cairo_t* cairo = cairo_create(surface_);
  CairoShapes::setColor(cairo, Color{background.red, background.green, background.blue, 1});
  cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cairo);
  cairo_set_operator(cairo, CAIRO_OPERATOR_OVER);
  cairo_scale(cairo, scale_, scale_);
  renderer.draw(cairo, root);
  cairo_destroy(cairo);
  cairo_surface_flush(surface_);
}

bool ScreenCanvas::writePng(const std::filesystem::path& file) const {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  bool written = writeRgbRows(out, data(), stride(), pixelWidth(), pixelHeight());
  written = std::fclose(out) == 0 && written;
  // A partly written picture is not left behind (a device or pipe is not a picture).
  std::error_code ignored;
  if (!written && std::filesystem::is_regular_file(file, ignored)) std::filesystem::remove(file, ignored);
  return written;
}

int ScreenCanvas::pixelWidth() const { return cairo_image_surface_get_width(surface_); }
int ScreenCanvas::pixelHeight() const { return cairo_image_surface_get_height(surface_); }
const unsigned char* ScreenCanvas::data() const { return cairo_image_surface_get_data(surface_); }
int ScreenCanvas::stride() const { return cairo_image_surface_get_stride(surface_); }

std::uint32_t ScreenCanvas::pixel(int x, int y) const {
  std::uint32_t value;
  std::memcpy(&value, data() + static_cast<std::ptrdiff_t>(y) * stride() + x * 4, 4);
  return value | 0xff000000u;
}

std::uint64_t ScreenCanvas::checksum() const {
  std::uint64_t hash = 1469598103934665603ull;
  const unsigned char* bytes = data();
  std::size_t size = static_cast<std::size_t>(stride()) * static_cast<std::size_t>(pixelHeight());
  for (std::size_t i = 0; i < size; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + i, std::min<std::size_t>(8, size - i));
    hash = (hash ^ word) * 1099511628211ull;
  }
  return hash;
}

}  // namespace qzv
