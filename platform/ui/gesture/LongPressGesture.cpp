/*
 * Times a press with a one-shot timer on the main loop. Touch down starts it, and firing reports
 * began if the gesture is still possible. Moving too far, lifting or cancelling stops the timer;
 * after began, moves report changed and the lift reports ended.
 */
#include "platform/ui/gesture/LongPressGesture.h"

#include "platform/core/Application.h"

namespace qzv {

LongPressGesture::LongPressGesture(Application& app, Action action, double minimumSeconds)
    : GestureRecognizer(std::move(action)), app_(app), minimum_(minimumSeconds) {}

LongPressGesture::~LongPressGesture() { app_.loop().cancel(timer_); }

void LongPressGesture::began(const Touch&) {
  app_.loop().cancel(timer_);
  std::weak_ptr<bool> alive = alive_;
  timer_ = app_.loop().after(seconds(minimum_), [this, alive] {
    // The weak token expires with the recogniser, so a late callback returns before it touches a
    // member.
    if (alive.expired()) return;
    timer_ = 0;
    if (state() == GestureState::possible) setState(GestureState::began);
  });
}

void LongPressGesture::moved(const Touch& touch) {
  if (state() == GestureState::possible) {
    // Exactly 10 points of travel still counts as holding; after began no distance limit applies.
    if (touch.travel() > allowableMovement) {
      app_.loop().cancel(timer_);
      setState(GestureState::failed);
    }
    return;
  }
  if (state() == GestureState::began || state() == GestureState::changed) setState(GestureState::changed);
}

void LongPressGesture::ended(const Touch&) {
  app_.loop().cancel(timer_);
  if (state() == GestureState::began || state() == GestureState::changed) setState(GestureState::ended);
  else setState(GestureState::failed);
}

void LongPressGesture::cancelled(const Touch& touch) {
  app_.loop().cancel(timer_);
  GestureRecognizer::cancelled(touch);
}

}  // namespace qzv
