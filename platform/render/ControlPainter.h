// Draws the controls that have a fixed look of their own: switches,
// sliders, activity spinners (turned by the time given), page indicators
// and progress bars, each within its view's bounds. Stateless; main-loop
// thread only.
#pragma once

#include "platform/core/Clock.h"

typedef struct _cairo cairo_t;

namespace qzv {

class ActivitySpinner;
class PageIndicator;
class ProgressBar;
class Slider;
class Switch;

class ControlPainter {
 public:
  static void drawSwitch(cairo_t* cairo, const Switch& control);
  static void drawSlider(cairo_t* cairo, const Slider& slider);
  // The spokes turn a twelfth every 1/12 second while animating.
  static void drawSpinner(cairo_t* cairo, const ActivitySpinner& spinner, TimePoint now);
  static void drawPageIndicator(cairo_t* cairo, const PageIndicator& indicator);
  static void drawProgressBar(cairo_t* cairo, const ProgressBar& bar);

  // Which twelfth of a turn a spinner shows at `now`.
  static int spinnerStep(TimePoint now);
};

}  // namespace qzv
