/*
 * Reports began once the finger has travelled beyond slop, changed for later moves, and at the
 * lift ended, or failed when it never began.
 */
#include "platform/ui/gesture/PanGesture.h"

namespace qzv {

PanGesture::PanGesture(Action action) : GestureRecognizer(std::move(action)) {}

Point PanGesture::translation() const { return touch().location - touch().startLocation; }

void PanGesture::moved(const Touch& touch) {
  if (state() == GestureState::possible) {
    if (touch.travel() > slop) setState(GestureState::began);
    // The move that passes slop reports only began; changed starts with the next one.
    return;
  }
  setState(GestureState::changed);
}

void PanGesture::ended(const Touch&) {
  if (state() == GestureState::began || state() == GestureState::changed) setState(GestureState::ended);
  else setState(GestureState::failed);
}

}  // namespace qzv
