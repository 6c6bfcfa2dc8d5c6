// The pictures of controls for qzv-draw-images: the code button's ready and
// waiting backgrounds, the round choice box checked and not, the arrow at the
// end of a row and the pull-to-refresh arrow.
// The drawing program's one thread.
#pragma once

#include "app/images/Picture.h"

namespace qzv::pictures {

// The pictures named above, each with its file name and size.
Pictures controlPictures();

}  // namespace qzv::pictures
