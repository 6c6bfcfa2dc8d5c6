// A horizontal progress bar filled from the left to progress() (0..1).
//
// Owned by its superview; main-loop thread only.
#pragma once

#include "platform/ui/view/View.h"

namespace qzv {

class ProgressBar : public View {
 public:
  ProgressBar();
  ViewKind kind() const override { return ViewKind::progressBar; }

  double progress() const { return progress_; }
  // Clamped to 0..1.
  void setProgress(double progress);
  Color progressColor() const { return progressColor_; }
  void setProgressColor(Color color) { progressColor_ = color; }
  Color trackColor() const { return trackColor_; }
  void setTrackColor(Color color) { trackColor_ = color; }

 private:
  double progress_ = 0;
  Color progressColor_ = Color::rgb(0, 122, 255);
  Color trackColor_ = Color::rgb(183, 183, 183);
};

}  // namespace qzv
