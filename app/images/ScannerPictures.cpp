#include "app/images/ScannerPictures.h"

#include "app/images/Palette.h"

#include <array>

namespace qzv::pictures {

namespace {

// A thin white square with purple corners, 300 points wide.
void viewfinder(cairo_t* c) {
  setColour(c, white.withAlpha(0.6));
  cairo_rectangle(c, 10.5, 10.5, 279, 279);
  cairo_set_line_width(c, 1);
  cairo_stroke(c);
  setColour(c, vividPurple);
  for (auto [x, y, dx, dy] :
       {std::array<double, 4>{10, 10, 1, 1}, {290, 10, -1, 1}, {10, 290, 1, -1}, {290, 290, -1, -1}}) {
    polyline(c, {{x + 24 * dx, y}, {x, y}, {x, y + 24 * dy}});
  }
  cairo_set_line_width(c, 4);
  cairo_set_line_cap(c, CAIRO_LINE_CAP_SQUARE);
  cairo_stroke(c);
}

// A purple line fading out at both ends.
void sweepLine(cairo_t* c) {
  Colour line{0.77, 0.36, 0.94};
  setLinearGradient(c, 0, 0, 220, 0, {{0, line.withAlpha(0)}, {0.5, line}, {1, line.withAlpha(0)}});
  cairo_paint(c);
}

}  // namespace

Pictures scannerPictures() {
  return {
      {"pick_bg1", 300, 300, viewfinder},
      {"line", 220, 2, sweepLine},
  };
}

}  // namespace qzv::pictures
