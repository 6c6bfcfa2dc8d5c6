// An offscreen picture of the screen: a Cairo image surface of the screen's
// size in points times its scale (2), its pixels on huge pages (a first
// drawing maps them in a few faults), which a view tree is drawn into, read
// back pixel by pixel and saved as PNG. The window shows it; screenshots and
// reference-image tests read it.
//
// Owned by its user. Main-loop thread only.
#pragma once

#include "platform/ui/view/Color.h"
#include "platform/ui/view/Geometry.h"

#include <cstdint>
#include <filesystem>

typedef struct _cairo_surface cairo_surface_t;

namespace qzv {

class View;
class ViewRenderer;

class ScreenCanvas {
 public:
  explicit ScreenCanvas(Size points, double scale = 2);
  ~ScreenCanvas();
  ScreenCanvas(const ScreenCanvas&) = delete;
  ScreenCanvas& operator=(const ScreenCanvas&) = delete;

  // Fills the surface with `background`, then draws `root` at the scale.
  void draw(ViewRenderer& renderer, View& root, Color background = Color::white(1));
  // Writes the picture as a PNG file; false when it cannot be written.
  bool writePng(const std::filesystem::path& file) const;

  Size size() const { return size_; }
  double scale() const { return scale_; }
  int pixelWidth() const;
  int pixelHeight() const;
  // The pixel at (x, y) as 0xAARRGGBB; requires a point inside.
  std::uint32_t pixel(int x, int y) const;
  const unsigned char* data() const;
  int stride() const;
  // A hash of the pixels, to tell whether two frames differ.
  std::uint64_t checksum() const;
  cairo_surface_t* surface() const { return surface_; }

 private:
  Size size_;
  double scale_;
  cairo_surface_t* surface_;
};

}  // namespace qzv
