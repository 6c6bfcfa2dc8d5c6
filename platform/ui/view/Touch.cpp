/*
 * Measures travel per axis: moves of 3 and 4 give 4.
 */
#include "platform/ui/view/Touch.h"

#include <cmath>

namespace qzv {

Points Touch::travel() const {
  return std::max(std::fabs(location.x - startLocation.x), std::fabs(location.y - startLocation.y));
}

}  // namespace qzv
