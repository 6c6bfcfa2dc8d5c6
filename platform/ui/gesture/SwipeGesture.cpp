/*
 * Splits the finger's way into a part along the wanted direction and a part across it, and decides
 * from these at each move.
 */
#include "platform/ui/gesture/SwipeGesture.h"

#include <cmath>

namespace qzv {

SwipeGesture::SwipeGesture(Action action, SwipeDirection direction)
    : GestureRecognizer(std::move(action)), direction_(direction) {}

void SwipeGesture::moved(const Touch& touch) {
  Point way = touch.location - touch.startLocation;
  double along = 0;
  double across = 0;
  switch (direction_) {
    case SwipeDirection::left: along = -way.x; across = way.y; break;
    case SwipeDirection::right: along = way.x; across = way.y; break;
    case SwipeDirection::up: along = -way.y; across = way.x; break;
    case SwipeDirection::down: along = way.y; across = way.x; break;
  }
  // For a right swipe, a way of (60, 20) is recognised, (60, 70) stays undecided and (-50, 0)
  // fails.
  if (along >= minimumDistance && std::fabs(across) < along) setState(GestureState::recognized);
  else if (-along >= minimumDistance) setState(GestureState::failed);
}

}  // namespace qzv
