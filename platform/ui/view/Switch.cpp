/*
 * Flips the state before running the actions and the signal, so handlers read the new state.
 */
#include "platform/ui/view/Switch.h"

namespace qzv {

Switch::Switch() { declareClass("Switch"); }

void Switch::touchUpInside(const Touch&) {
  on_ = !on_;
  auto keepAlive = weak_from_this().lock();
  sendActions(ControlEvent::valueChanged);
  raise("STATE_CHANGED");
}

}  // namespace qzv
