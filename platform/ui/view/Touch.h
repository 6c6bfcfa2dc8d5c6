// One finger (or the mouse) on the screen, as the window hands it to the
// view it hit. Locations are in window points. Plain value.
#pragma once

#include "platform/core/Clock.h"
#include "platform/ui/view/Geometry.h"

namespace qzv {

struct Touch {
  Point location;       // now, in window points
  Point startLocation;  // where the touch went down
  TimePoint startTime{};
  TimePoint time{};

  // Distance moved since the touch went down (the larger of the two axes).
  Points travel() const;
};

}  // namespace qzv
