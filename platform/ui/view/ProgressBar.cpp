/*
 * Keeps progress within 0..1 and switches off touch handling, so touches pass the bar by.
 */
#include "platform/ui/view/ProgressBar.h"

#include <algorithm>

namespace qzv {

ProgressBar::ProgressBar() {
  declareClass("ProgressBar");
  setUserInteractionEnabled(false);
}

void ProgressBar::setProgress(double progress) { progress_ = std::clamp(progress, 0.0, 1.0); }

}  // namespace qzv
