/*
 * Runs the state machine shared by gesture recognizers. The handle methods filter incoming touches
 * by the enabled flag and the current state, store the touch, then call the matching hook. Hooks
 * report progress through setState(), which runs the action.
 */
#include "platform/ui/gesture/GestureRecognizer.h"

#include "platform/ui/view/View.h"

namespace qzv {

GestureRecognizer::GestureRecognizer(Action action) : action_(std::move(action)) {}

// Without a view the result stays in window coordinates.
Point GestureRecognizer::location() const { return view_ ? view_->convertFromWindow(touch_.location) : touch_.location; }

bool GestureRecognizer::hasTakenTouch() const {
  if (!cancelsTouches_) return false;
  return state_ == GestureState::began || state_ == GestureState::changed || state_ == GestureState::ended ||
         state_ == GestureState::recognized;
}

void GestureRecognizer::handleBegan(const Touch& touch) {
  if (!enabled_) return;
  touch_ = touch;
  // Clears a failed or recognized state left by the previous touch, which would make the other
  // handlers ignore this one.
  state_ = GestureState::possible;
  began(touch);
}

void GestureRecognizer::handleMoved(const Touch& touch) {
  if (!enabled_ || state_ == GestureState::failed || state_ == GestureState::recognized) return;
  touch_ = touch;
  moved(touch);
}

void GestureRecognizer::handleEnded(const Touch& touch) {
  if (!enabled_ || state_ == GestureState::failed || state_ == GestureState::recognized) return;
  touch_ = touch;
  ended(touch);
}

void GestureRecognizer::handleCancelled(const Touch& touch) {
  if (!enabled_ || state_ == GestureState::failed || state_ == GestureState::recognized) return;
  touch_ = touch;
  cancelled(touch);
}

void GestureRecognizer::cancelled(const Touch&) {
  // A gesture already under way tells its action it was cancelled; one that had not begun fails
  // silently.
  if (state_ == GestureState::began || state_ == GestureState::changed) setState(GestureState::cancelled);
  else setState(GestureState::failed);
}

void GestureRecognizer::setState(GestureState state) {
  // Stored before the action runs, so the action can read it. Repeating a state such as changed
  // runs the action again.
  state_ = state;
  if (state == GestureState::possible || state == GestureState::failed) return;
  if (action_) action_(*this);
}

}  // namespace qzv
