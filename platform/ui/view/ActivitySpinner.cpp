/*
 * Keeps the animating flag and, while hidesWhenStopped_ is set, the view's visibility in step with
 * it.
 */
#include "platform/ui/view/ActivitySpinner.h"

namespace qzv {

ActivitySpinner::ActivitySpinner() {
  declareClass("ActivitySpinner");
  setUserInteractionEnabled(false);
  setHidden(true);
}

void ActivitySpinner::startAnimating() {
  animating_ = true;
  if (hidesWhenStopped_) setHidden(false);
}

void ActivitySpinner::stopAnimating() {
  animating_ = false;
  if (hidesWhenStopped_) setHidden(true);
}

void ActivitySpinner::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  // Switching the option off leaves a hidden spinner hidden.
  if (hides && !animating_) setHidden(true);
}

}  // namespace qzv
