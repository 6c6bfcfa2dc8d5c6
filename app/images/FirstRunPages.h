// The four first-run pages for qzv-draw-images ("newHome1" to "newHome4"),
// full screens of 320 x 568 points: a gradient, a white drawing and a
// caption. The drawing program's one thread.
#pragma once

#include "app/images/Picture.h"

namespace qzv::pictures {

// The pictures named above, each with its file name and size.
Pictures firstRunPages();

}  // namespace qzv::pictures
