// The resolved look of one view, as the template's CSS, inline styles and
// code leave it and as the renderer draws it: background, border, corner
// radius, opacity, clipping, text attributes and how pictures are fitted.
// Plain value, held by each View; main-loop thread only.
#pragma once

#include "platform/ui/text/TextMetrics.h"
#include "platform/ui/view/Color.h"
#include "platform/ui/view/Geometry.h"
#include "platform/ui/view/ImageRef.h"

#include <optional>

namespace qzv {

enum class TextAlignment { left, center, right };

// How a picture fills its view.
enum class ContentMode {
  scaleToFill,  // stretched to the bounds
  aspectFit,    // whole picture inside the bounds, centred
  aspectFill,   // bounds covered, centred, the overflow cut
  center,       // natural size, centred
};

// How a background picture covers its view.
enum class BackgroundFill {
  stretch,  // stretched over the bounds, around the background caps
  tile,     // repeated at its own size from the top-left corner, as a pattern
};

// Stretchable caps of a picture: the left `left` points and the top `top`
// points keep their size, the one column and row after them stretch, and the
// rest mirrors the caps (a cap of 0 stretches the whole axis).
struct StretchCaps {
  Points left = 0;
  Points top = 0;
  bool operator==(const StretchCaps&) const = default;
};

struct ViewStyle {
  std::optional<Color> backgroundColor;  // none: transparent
  ImageRef backgroundImage;              // drawn over the background colour
  BackgroundFill backgroundFill = BackgroundFill::stretch;
  StretchCaps backgroundCaps;
  Points borderWidth = 0;
  Color borderColor = Color::black();
  Points cornerRadius = 0;
  double opacity = 1;          // 0..1, multiplies the subtree
  bool clipsToBounds = false;  // children are cut at the (rounded) bounds

  // Text: family empty means the client's default typeface rule
  // ("方正兰亭纤黑_GBK" when installed, else the bundled Chinese font).
  Font font;
  Color textColor = Color::black();
  TextAlignment textAlignment = TextAlignment::left;
  LineBreak lineBreak = LineBreak::truncateTail;
  int numberOfLines = 1;  // 0: as many as the height holds
  Points lineHeight = 0;  // 0: the font's own; else each line this tall, text centred in it

  // The view's own picture (image views, buttons).
  ContentMode contentMode = ContentMode::scaleToFill;
  StretchCaps imageCaps;

  bool operator==(const ViewStyle&) const = default;
};

}  // namespace qzv
