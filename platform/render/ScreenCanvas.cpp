#include "platform/render/ScreenCanvas.h"

#include "platform/render/CairoShapes.h"
#include "platform/render/ViewRenderer.h"

#include <cairo.h>
#include <png.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace qzv {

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
  const int width = pixelWidth(), height = pixelHeight();
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  unsigned char* out = rgb.data();
  const unsigned char* rows = data();
  const int rowBytes = stride();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x, out += 3) {
      std::uint32_t pixel;
      std::memcpy(&pixel, rows + static_cast<std::ptrdiff_t>(y) * rowBytes + x * 4, 4);
      out[0] = static_cast<unsigned char>(pixel >> 16);
      out[1] = static_cast<unsigned char>(pixel >> 8);
      out[2] = static_cast<unsigned char>(pixel);
    }
  // The fast settings: a screenshot is written once and read back rarely.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  image.flags = PNG_IMAGE_FLAG_FAST;
  bool written = png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), width * 3, nullptr) != 0;
  png_image_free(&image);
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
