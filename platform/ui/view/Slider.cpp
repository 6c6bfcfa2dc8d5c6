/*
 * Maps a touch's x to a value in the range and reports it only when it changes. Both touch
 * handlers call Control first, then follow, which acts only while isTracking() holds.
 */
#include "platform/ui/view/Slider.h"

#include <algorithm>

namespace qzv {

Slider::Slider() { declareClass("Slider"); }

void Slider::setValue(double value) { value_ = std::clamp(value, minimum_, maximum_); }

void Slider::setRange(double minimum, double maximum) {
  // Sorts swapped ends, because the clamp in setValue needs the lower one first.
  minimum_ = std::min(minimum, maximum);
  maximum_ = std::max(minimum, maximum);
  setValue(value_);
}

double Slider::fraction() const {
  return maximum_ > minimum_ ? (value_ - minimum_) / (maximum_ - minimum_) : 0;
}

void Slider::touchBegan(const Touch& touch) {
  Control::touchBegan(touch);
  follow(touch);
}

void Slider::touchMoved(const Touch& touch) {
  Control::touchMoved(touch);
  follow(touch);
}

void Slider::follow(const Touch& touch) {
  if (!isTracking() || frame().width <= 0) return;
  double x = convertFromWindow(touch.location).x;
  double before = value_;
  // At x 50 on a track 200 wide, a range of 0..10 gives 2.5; touches past either end give that
  // end.
  setValue(minimum_ + std::clamp(x / frame().width, 0.0, 1.0) * (maximum_ - minimum_));
  if (value_ == before) return;
  auto keepAlive = weak_from_this().lock();
  sendActions(ControlEvent::valueChanged);
  raise("VALUE_CHANGED");
}

}  // namespace qzv
