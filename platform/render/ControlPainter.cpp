/*
 * Paints each control from its current state, in the view's own coordinates with the origin at its
 * top left corner. Shapes are layered back to front through CairoShapes, so the order of calls
 * decides what covers what. Only the spinner depends on time, and it takes that from the caller.
 */
#include "platform/render/ControlPainter.h"

#include "platform/render/CairoShapes.h"
#include "platform/ui/view/ActivitySpinner.h"
#include "platform/ui/view/PageIndicator.h"
#include "platform/ui/view/ProgressBar.h"
#include "platform/ui/view/Slider.h"
#include "platform/ui/view/Switch.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace qzv {
namespace {

constexpr Color offTrack = Color::rgb(229, 229, 229);
constexpr Color knobShadow = Color::white(0, 0.18);
constexpr Color sliderFill = Color::rgb(0, 122, 255);
constexpr Color sliderTrack = Color::rgb(183, 183, 183);
constexpr Points dotDiameter = 7;
constexpr Points dotPitch = 16;

Rect boundsOf(const View& view) { return Rect{0, 0, view.frame().width, view.frame().height}; }

}  // namespace

void ControlPainter::drawSwitch(cairo_t* cairo, const Switch& control) {
  Rect bounds = boundsOf(control);
  Points radius = bounds.height / 2;
  if (control.isOn()) {
    CairoShapes::fill(cairo, bounds, control.onTintColor(), radius);
  } else {
    CairoShapes::fill(cairo, bounds, Color::white(1), radius);
    CairoShapes::strokeInside(cairo, bounds, offTrack, 1.5, radius);
  }
  // The knob leaves a rim of 2 points: a switch 30 high has radius 15 and a knob of radius 13.
  Points knob = radius - 2;
  Point centre{control.isOn() ? bounds.width - radius : radius, radius};
  // The shadow is a little larger and one point lower, and goes first so that the knob covers all
  // but its edge.
  CairoShapes::circle(cairo, Point{centre.x, centre.y + 1}, knob + 0.5, knobShadow);
  CairoShapes::circle(cairo, centre, knob, Color::white(1));
  // A disabled switch is drawn in full, then veiled with half-transparent white.
  if (!control.isEnabled()) CairoShapes::fill(cairo, bounds, Color::white(1, 0.5), radius);
}

void ControlPainter::drawSlider(cairo_t* cairo, const Slider& slider) {
  Rect bounds = boundsOf(slider);
  // The track is inset by the thumb's radius, so the thumb stays inside the bounds at both ends.
  // At 200 by 40 the thumb is 14 and the track runs from 14 to 186; a fraction of 0.25 puts x at
  // 57.
  Points thumb = std::min(14.0, bounds.height / 2);
  Points left = thumb, right = bounds.width - thumb;
  Points x = left + (right - left) * slider.fraction();
  Points middle = bounds.height / 2;
  CairoShapes::fill(cairo, Rect{left, middle - 1, right - left, 2}, sliderTrack, 1);
  CairoShapes::fill(cairo, Rect{left, middle - 1, x - left, 2}, sliderFill, 1);
  CairoShapes::circle(cairo, Point{x, middle + 1}, thumb, knobShadow);
  CairoShapes::circle(cairo, Point{x, middle}, thumb - 0.5, Color::white(1));
}

int ControlPainter::spinnerStep(TimePoint now) {
  // Multiplying before dividing keeps the part of a second: 250 ms gives step 3, and 1000 ms gives
  // 12, which wraps to 0.
  auto twelfths = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() * 12 / 1000;
  return static_cast<int>(twelfths % 12);
}

void ControlPainter::drawSpinner(cairo_t* cairo, const ActivitySpinner& spinner, TimePoint now) {
  Rect bounds = boundsOf(spinner);
  bool large = spinner.spinnerStyle() == SpinnerStyle::whiteLarge;
  Points radius = std::min({bounds.width, bounds.height, large ? 37.0 : 20.0}) / 2;
  double level = spinner.spinnerStyle() == SpinnerStyle::gray ? 0.45 : 1.0;
  int step = spinner.isAnimating() ? spinnerStep(now) : 0;
  // The saved state keeps the moved origin, line cap and line width from reaching later drawing.
  cairo_save(cairo);
  cairo_translate(cairo, bounds.width / 2, bounds.height / 2);
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cairo, radius * 0.2);
  for (int spoke = 0; spoke < 12; ++spoke) {
    // The spoke at the current step is darkest; the ones behind it fade.
    int age = (step - spoke + 12) % 12;
    // At step 2, spoke 2 has age 0 and full alpha, spoke 1 has 0.93, and spoke 3 has age 11 and
    // 0.23.
    CairoShapes::setColor(cairo, Color::white(level, 1.0 - age * 0.07));
    // The quarter turn taken off puts spoke 0 at twelve o'clock.
    double angle = spoke * M_PI / 6 - M_PI / 2;
    cairo_move_to(cairo, std::cos(angle) * radius * 0.5, std::sin(angle) * radius * 0.5);
    cairo_line_to(cairo, std::cos(angle) * radius * 0.95, std::sin(angle) * radius * 0.95);
    cairo_stroke(cairo);
  }
  cairo_restore(cairo);
}

void ControlPainter::drawPageIndicator(cairo_t* cairo, const PageIndicator& indicator) {
  int pages = indicator.numberOfPages();
  if (pages <= 0) return;
  Rect bounds = boundsOf(indicator);
  // This is the distance between the first and last dot centres. Three pages span 32, so in a
  // width of 100 the centres lie at 34, 50 and 66.
  Points width = (pages - 1) * dotPitch;
  Points x = (bounds.width - width) / 2;
  for (int page = 0; page < pages; ++page)
    CairoShapes::circle(cairo, Point{x + page * dotPitch, bounds.height / 2}, dotDiameter / 2,
                        page == indicator.currentPage() ? indicator.currentDotColor() : indicator.dotColor());
}

void ControlPainter::drawProgressBar(cairo_t* cairo, const ProgressBar& bar) {
  Rect bounds = boundsOf(bar);
  CairoShapes::fill(cairo, bounds, bar.trackColor());
  CairoShapes::fill(cairo, Rect{0, 0, bounds.width * bar.progress(), bounds.height}, bar.progressColor());
}

}  // namespace qzv
