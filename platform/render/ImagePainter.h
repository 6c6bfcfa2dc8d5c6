// Draws a picture into a rectangle by a content mode (stretched, aspect fit,
// aspect fill, centred), stretched around its caps or tiled as a pattern,
// in points under any transform (the screen's 2x included). Stateless;
// main-loop thread only.
#pragma once

#include "platform/ui/image/Image.h"
#include "platform/ui/view/ViewStyle.h"

typedef struct _cairo cairo_t;

namespace qzv {

class ImagePainter {
 public:
  // `image` placed in `bounds` by `mode`; the overflow of aspect fill and of
  // a larger centred picture is cut at the bounds. With caps (either above
  // 0) and the stretching mode, the picture stretches around its caps.
  static void draw(cairo_t* cairo, const Image& image, const Rect& bounds, ContentMode mode,
                   StretchCaps caps = {}, double alpha = 1);
  // The rectangle `image` takes in `bounds` under `mode` (it may overflow).
  static Rect placement(Size image, const Rect& bounds, ContentMode mode);
  // `image` stretched over `bounds`: the caps keep their size, the one point
  // after each cap stretches, the far caps mirror the near ones.
  static void drawStretched(cairo_t* cairo, const Image& image, const Rect& bounds, StretchCaps caps,
                            double alpha = 1);
  // `image` repeated at its size in points over `bounds`, the first tile
  // at the bounds' top-left corner; the last row and column are cut.
  static void drawTiled(cairo_t* cairo, const Image& image, const Rect& bounds, double alpha = 1);

 private:
  // Part `source` of the picture (points) into `target`.
  static void drawPart(cairo_t* cairo, const Image& image, const Rect& source, const Rect& target, double alpha);
};

}  // namespace qzv
