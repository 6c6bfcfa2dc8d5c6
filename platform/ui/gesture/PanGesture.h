// A pan: the finger moves beyond slop from where it went down. Continuous:
// began, changed with each move, ended when it lifts; translation() is the
// finger's way since it went down.
//
// Owned by its view. Main-loop thread only.
#pragma once

#include "platform/ui/gesture/GestureRecognizer.h"

namespace qzv {

class PanGesture : public GestureRecognizer {
 public:
  static constexpr Points slop = 10;

  explicit PanGesture(Action action);

  Point translation() const;

 protected:
  void moved(const Touch& touch) override;
  void ended(const Touch& touch) override;
};

}  // namespace qzv
