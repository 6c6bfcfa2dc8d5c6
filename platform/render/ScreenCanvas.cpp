/*
 * Keeps one Cairo RGB24 image surface for the canvas's whole life. Drawing paints a background
 * over the old frame, then the view tree in points, and ends with a flush, because the reading
 * methods and the PNG writer go straight to the surface's bytes and step from row to row by its
 * stride.
 */
#include "platform/render/ScreenCanvas.h"

#include "platform/core/HugePageBuffer.h"
#include "platform/render/CairoShapes.h"
#include "platform/render/ScreenPng.h"
#include "platform/render/ViewRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace qzv {

namespace {

// The pixels on huge pages, freed with the surface; Cairo's own allocation
// when they cannot be mapped.
cairo_surface_t* createSurface(int width, int height) {
  static cairo_user_data_key_t pixelsKey;
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
  // Cairo answers -1 for a width it cannot hold, so only a positive stride is multiplied out.
  void* pixels = stride > 0 && height > 0
                     ? mapHugePageBufferAhead(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height))
                     : nullptr;
  if (!pixels) return cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), CAIRO_FORMAT_RGB24, width, height, stride);
  // Ties the pixels to the surface, which unmaps them when its last reference goes. On failure no
  // callback is registered, so they are unmapped by hand, after the surface that points into them.
  if (cairo_surface_set_user_data(surface, &pixelsKey, pixels, &unmapHugePageBuffer) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    unmapHugePageBuffer(pixels);
    return cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  }
  return surface;
}

}  // namespace

ScreenCanvas::ScreenCanvas(Size points, double scale)
    : size_(points),
      scale_(scale),
      surface_(createSurface(static_cast<int>(std::lround(points.width * scale)),
                             static_cast<int>(std::lround(points.height * scale)))) {}

ScreenCanvas::~ScreenCanvas() { cairo_surface_destroy(surface_); }

void ScreenCanvas::draw(ViewRenderer& renderer, View& root, Color background) {
  cairo_t* cairo = cairo_create(surface_);
  CairoShapes::setColor(cairo, Color{background.red, background.green, background.blue, 1});
  // SOURCE replaces the old pixels instead of blending with them; OVER is back before the views
  // are drawn, so translucent ones blend.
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
  bool written = ScreenPng::write(out, data(), stride(), pixelWidth(), pixelHeight());
  // Closing writes out what is still buffered, so its failure counts too; it stands first so that
  // the file is closed even after a failed write.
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
  // RGB24 does not use the top byte; it is set to opaque, so 0x00336699 reads as 0xff336699.
  return value | 0xff000000u;
}

std::uint64_t ScreenCanvas::checksum() const {
  std::uint64_t hash = 1469598103934665603ull;
  const unsigned char* bytes = data();
  std::size_t size = static_cast<std::size_t>(stride()) * static_cast<std::size_t>(pixelHeight());
  for (std::size_t i = 0; i < size; i += 8) {
    std::uint64_t word = 0;
    // Three pixels in one row make 12 bytes: a full word, then 4 bytes with the rest of the word
    // zero.
    std::memcpy(&word, bytes + i, std::min<std::size_t>(8, size - i));
    hash = (hash ^ word) * 1099511628211ull;
  }
  return hash;
}

}  // namespace qzv
