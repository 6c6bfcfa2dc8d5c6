/*
 * Rasterises a picture through cairo once per scale, each time on a surface of its own, and saves
 * the result as PNG.
 */
#include "app/images/PictureWriter.h"

#include <cmath>

namespace qzv::pictures {

namespace {

bool writeScale(const Picture& picture, double scale, const std::filesystem::path& file) {
  // Whole pixels: 45 × 13 points at scale 2 give 90 × 26.
  int width = static_cast<int>(std::lround(picture.width * scale));
  int height = static_cast<int>(std::lround(picture.height * scale));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cairo = cairo_create(surface);
  cairo_scale(cairo, scale, scale);
  picture.draw(cairo);
  bool drawn = cairo_status(cairo) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cairo);
  // Cairo errors stick to the context, so one check after drawing covers every earlier call.
  bool written = drawn && cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

}  // namespace

bool writeBothScales(const Picture& picture, const std::filesystem::path& folder) {
  return writeScale(picture, 1, folder / (picture.name + ".png")) &&
         writeScale(picture, 2, folder / (picture.name + "@2x.png"));
}

}  // namespace qzv::pictures
