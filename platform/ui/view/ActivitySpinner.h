// An activity spinner. While stopped it is hidden (when hidesWhenStopped,
// the default) and shown while it turns; the renderer turns it with time.
//
// Owned by its superview; main-loop thread only.
#pragma once

#include "platform/ui/view/View.h"

namespace qzv {

enum class SpinnerStyle { gray, white, whiteLarge };

class ActivitySpinner : public View {
 public:
  ActivitySpinner();
  ViewKind kind() const override { return ViewKind::spinner; }

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool hides);
  SpinnerStyle spinnerStyle() const { return spinnerStyle_; }
  void setSpinnerStyle(SpinnerStyle style) { spinnerStyle_ = style; }

 private:
  bool animating_ = false;
  bool hidesWhenStopped_ = true;
  SpinnerStyle spinnerStyle_ = SpinnerStyle::gray;
};

}  // namespace qzv
