// A swipe: the finger moves at least minimumDistance in the gesture's
// direction, more along it than across. Discrete: recognised once, as
// soon as the distance is reached.
//
// Owned by its view. Main-loop thread only.
#pragma once

#include "platform/ui/gesture/GestureRecognizer.h"

namespace qzv {

enum class SwipeDirection { left, right, up, down };

class SwipeGesture : public GestureRecognizer {
 public:
  static constexpr Points minimumDistance = 50;

  SwipeGesture(Action action, SwipeDirection direction);
  SwipeDirection direction() const { return direction_; }

 protected:
  void moved(const Touch& touch) override;

 private:
  SwipeDirection direction_;
};

}  // namespace qzv
