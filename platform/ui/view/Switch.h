// An on/off switch. A tap flips it, runs the valueChanged actions and
// raises "STATE_CHANGED"; setOn() from code raises nothing.
//
// Owned by its superview; main-loop thread only.
#pragma once

#include "platform/ui/view/Control.h"

namespace qzv {

class Switch : public Control {
 public:
  Switch();
  ViewKind kind() const override { return ViewKind::switchControl; }

  bool isOn() const { return on_; }
  void setOn(bool on) { on_ = on; }
  Color onTintColor() const { return onTint_; }
  void setOnTintColor(Color color) { onTint_ = color; }

 protected:
  void touchUpInside(const Touch& touch) override;

 private:
  bool on_ = false;
  Color onTint_ = Color::rgb(76, 217, 100);
};

}  // namespace qzv
