/*
 * Paints pictures through cairo by working out source and target rectangles in points and handing
 * them to one routine that scales a piece of the picture into place. A plain draw is one piece,
 * and a draw with caps is up to nine. Tiling goes its own way, with a repeating pattern over the
 * whole area. Each path saves the cairo state before it clips and restores it after, so the
 * caller's clip, transform and source survive.
 */
#include "platform/render/ImagePainter.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace qzv {

// Scales both sides by one factor and centres the result. A 100x50 picture in 200x200 bounds has
// scales 2 and 4: aspect fit takes 2 and gives 200x100, 50 down from the top; aspect fill takes 4
// and gives 400x200, starting 100 left of the bounds.
Rect ImagePainter::placement(Size image, const Rect& bounds, ContentMode mode) {
  // An empty picture has no ratio to keep, and the divisions below would be by zero.
  if (image.width <= 0 || image.height <= 0) return bounds;
  double scaleX = bounds.width / image.width;
  double scaleY = bounds.height / image.height;
  double scale = 1;
  switch (mode) {
    case ContentMode::scaleToFill:
      return bounds;
    case ContentMode::aspectFit:
      scale = std::min(scaleX, scaleY);
      break;
    case ContentMode::aspectFill:
      scale = std::max(scaleX, scaleY);
      break;
    case ContentMode::center:
      break;
  }
  Size placed{image.width * scale, image.height * scale};
  return Rect{bounds.x + (bounds.width - placed.width) / 2, bounds.y + (bounds.height - placed.height) / 2,
              placed.width, placed.height};
}

void ImagePainter::draw(cairo_t* cairo, const Image& image, const Rect& bounds, ContentMode mode, StretchCaps caps,
                        double alpha) {
  if (bounds.width <= 0 || bounds.height <= 0) return;
  // Caps count only when stretching; the other modes ignore them.
  if (mode == ContentMode::scaleToFill && (caps.left > 0 || caps.top > 0)) {
    drawStretched(cairo, image, bounds, caps, alpha);
    return;
  }
  Rect target = placement(image.size(), bounds, mode);
  cairo_save(cairo);
  // The target can be larger than the bounds, so the clip cuts off what hangs over.
  cairo_rectangle(cairo, bounds.x, bounds.y, bounds.width, bounds.height);
  cairo_clip(cairo);
  drawPart(cairo, image, Rect{0, 0, image.size().width, image.size().height}, target, alpha);
  cairo_restore(cairo);
}

void ImagePainter::drawStretched(cairo_t* cairo, const Image& image, const Rect& bounds, StretchCaps caps,
                                 double alpha) {
  Size size = image.size();
  // Source and target edges along one axis: cap, one stretched point, far cap.
  auto edges = [](Points length, Points cap, Points start, Points target) {
    // Without a usable cap the whole axis becomes the middle band and the outer bands get zero
    // width. A picture with only a left cap is thus drawn as one row of three parts.
    if (cap <= 0 || cap + 1 > length) return std::array<std::array<Points, 4>, 2>{{{0, 0, length, length},
                                                                                   {start, start, start + target, start + target}}};
    // The far cap is what remains after the near cap and the one stretched point. With length 30,
    // cap 10 and target 100 from 0, the source edges are 0, 10, 11, 30 and the target edges 0, 10,
    // 81, 100.
    Points far = length - cap - 1;
    // A target shorter than both caps shrinks them alike.
    Points shrink = std::min(1.0, target / (cap + far));
    Points nearTarget = cap * shrink, farTarget = far * shrink;
    return std::array<std::array<Points, 4>, 2>{{{0, cap, cap + 1, length},
                                                 {start, start + nearTarget, start + target - farTarget, start + target}}};
  };
  auto [sourceX, targetX] = edges(size.width, caps.left, bounds.x, bounds.width);
  auto [sourceY, targetY] = edges(size.height, caps.top, bounds.y, bounds.height);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      Rect source{sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column], sourceY[row + 1] - sourceY[row]};
      Rect target{targetX[column], targetY[row], targetX[column + 1] - targetX[column], targetY[row + 1] - targetY[row]};
      // Bands collapsed by the edge calculation end here; a zero target size would also give
      // drawPart a scale of zero, which cairo treats as an error.
      if (source.width <= 0 || source.height <= 0 || target.width <= 0 || target.height <= 0) continue;
      drawPart(cairo, image, source, target, alpha);
    }
}

void ImagePainter::drawTiled(cairo_t* cairo, const Image& image, const Rect& bounds, double alpha) {
  if (bounds.width <= 0 || bounds.height <= 0 || image.pixelWidth() <= 0 || image.pixelHeight() <= 0) return;
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image.surface());
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  // Pattern space is the picture's pixels: user points from the corner times the scale.
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, image.scale(), image.scale());
  // Cairo applies this later translation first, then the scale. At scale 2, a point 5 to the right
  // of the corner becomes 5 and then pixel 10.
  cairo_matrix_translate(&matrix, -bounds.x, -bounds.y);
  cairo_pattern_set_matrix(pattern, &matrix);
  cairo_save(cairo);
  cairo_rectangle(cairo, bounds.x, bounds.y, bounds.width, bounds.height);
  cairo_clip(cairo);
  cairo_set_source(cairo, pattern);
  cairo_paint_with_alpha(cairo, alpha);
  cairo_restore(cairo);
  // This drops only our own reference; the context held another while the pattern was its source.
  cairo_pattern_destroy(pattern);
}

void ImagePainter::drawPart(cairo_t* cairo, const Image& image, const Rect& source, const Rect& target, double alpha) {
  // The part as a surface of its own, so that filtering never pulls in the
  // pixels beside it (a stretched strip would fade into its cap).
  double scale = image.scale();
  // Rounds outwards to whole pixels so that no partly covered pixel is lost. At scale 1.5, a
  // source from 1 to 2 points covers pixels 1.5 to 3 and is taken as 1 to 3.
  double x = std::floor(source.x * scale), y = std::floor(source.y * scale);
  double width = std::ceil(source.maxX() * scale) - x, height = std::ceil(source.maxY() * scale) - y;
  if (width <= 0 || height <= 0) return;
  cairo_surface_t* part = cairo_surface_create_for_rectangle(image.surface(), x, y, width, height);
  cairo_save(cairo);
  cairo_rectangle(cairo, target.x, target.y, target.width, target.height);
  cairo_clip(cairo);
  // The clip above is in the caller's units, so it has to be set before the transform changes.
  // From here on the origin is the target's corner.
  cairo_translate(cairo, target.x, target.y);
  cairo_scale(cairo, target.width / width, target.height / height);
  cairo_set_source_surface(cairo, part, 0, 0);
  cairo_pattern_t* pattern = cairo_get_source(cairo);
  // Samples beyond the edge repeat the edge pixel; otherwise the border of an enlarged part would
  // blend into transparency.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  // Bilinear is enough down to half size and much cheaper; below that the
  // better filter keeps a shrunken picture from aliasing. One user unit is
  // one picture pixel here.
  double acrossX = 1, acrossY = 0, downX = 0, downY = 1;
  cairo_user_to_device_distance(cairo, &acrossX, &acrossY);
  cairo_user_to_device_distance(cairo, &downX, &downY);
  // Measuring transformed unit vectors takes in rotation and the screen scale as well. The more
  // strongly shrunken axis decides: 400 pixels across 100 points on a 2x screen give 0.5, which
  // still uses bilinear.
  double shrink = std::min(std::hypot(acrossX, acrossY), std::hypot(downX, downY));
  cairo_pattern_set_filter(pattern, shrink < 0.5 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR);
  cairo_paint_with_alpha(cairo, alpha);
  cairo_restore(cairo);
  cairo_surface_destroy(part);
}
}  // namespace qzv
