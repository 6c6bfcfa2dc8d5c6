// Small Cairo drawing steps the painters share: colours as sources and
// rectangle paths with rounded corners. Stateless; main-loop thread only.
#pragma once

#include "platform/ui/view/Color.h"
#include "platform/ui/view/Geometry.h"

typedef struct _cairo cairo_t;

namespace qzv {

class CairoShapes {
 public:
  static void setColor(cairo_t* cairo, const Color& color);
  // A path around `rect` with corners of `radius` (limited to half the
  // shorter side); a plain rectangle when the radius is 0.
  static void roundedRect(cairo_t* cairo, const Rect& rect, Points radius);
  static void fill(cairo_t* cairo, const Rect& rect, const Color& color, Points radius = 0);
  // A border of `width` drawn inside `rect`.
  static void strokeInside(cairo_t* cairo, const Rect& rect, const Color& color, Points width, Points radius = 0);
  static void circle(cairo_t* cairo, Point centre, Points radius, const Color& color);
};

}  // namespace qzv
