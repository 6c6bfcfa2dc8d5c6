/*
 * Builds Cairo paths for rectangles and circles and paints them in one colour. The filling and
 * stroking steps set the source first, then the path, then paint, which also empties the current
 * path.
 */
#include "platform/render/CairoShapes.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace qzv {

void CairoShapes::setColor(cairo_t* cairo, const Color& color) {
  cairo_set_source_rgba(cairo, color.red, color.green, color.blue, color.alpha);
}

void CairoShapes::roundedRect(cairo_t* cairo, const Rect& rect, Points radius) {
  // A 100 by 20 rectangle asked for radius 30 gets 10, so its short ends become half circles.
  Points r = std::clamp(radius, 0.0, std::min(rect.width, rect.height) / 2);
  if (r <= 0) {
    cairo_rectangle(cairo, rect.x, rect.y, rect.width, rect.height);
    return;
  }
  // Without a new sub-path the first arc would be joined by a line to any earlier current point.
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, rect.maxX() - r, rect.y + r, r, -M_PI / 2, 0);
  cairo_arc(cairo, rect.maxX() - r, rect.maxY() - r, r, 0, M_PI / 2);
  cairo_arc(cairo, rect.x + r, rect.maxY() - r, r, M_PI / 2, M_PI);
  cairo_arc(cairo, rect.x + r, rect.y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cairo);
}

void CairoShapes::fill(cairo_t* cairo, const Rect& rect, const Color& color, Points radius) {
  if (color.isClear()) return;
  setColor(cairo, color);
  roundedRect(cairo, rect, radius);
  cairo_fill(cairo);
}

void CairoShapes::strokeInside(cairo_t* cairo, const Rect& rect, const Color& color, Points width, Points radius) {
  if (width <= 0 || color.isClear()) return;
  setColor(cairo, color);
  cairo_set_line_width(cairo, width);
  // Cairo centres a stroke on its path. For width 2 and radius 10, a 100 by 40 rectangle is traced
  // as 98 by 38 at an inset of 1, with radius 9.
  Rect inset{rect.x + width / 2, rect.y + width / 2, rect.width - width, rect.height - width};
  roundedRect(cairo, inset, std::max(0.0, radius - width / 2));
  cairo_stroke(cairo);
}

void CairoShapes::circle(cairo_t* cairo, Point centre, Points radius, const Color& color) {
  setColor(cairo, color);
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, centre.x, centre.y, radius, 0, 2 * M_PI);
  cairo_fill(cairo);
}

}  // namespace qzv
