// A slider: a value between a minimum and a maximum on a horizontal track.
// Dragging sets the value from the touch's x, runs the valueChanged actions
// and raises "VALUE_CHANGED".
//
// Owned by its superview; main-loop thread only.
#pragma once

#include "platform/ui/view/Control.h"

namespace qzv {

class Slider : public Control {
 public:
  Slider();
  ViewKind kind() const override { return ViewKind::slider; }

  double value() const { return value_; }
  // Clamped to [minimum, maximum].
  void setValue(double value);
  double minimum() const { return minimum_; }
  double maximum() const { return maximum_; }
  void setRange(double minimum, double maximum);
  // Where the thumb is, 0..1 along the track.
  double fraction() const;

  void touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;

 private:
  void follow(const Touch& touch);

  double value_ = 0;
  double minimum_ = 0;
  double maximum_ = 1;
};

}  // namespace qzv
