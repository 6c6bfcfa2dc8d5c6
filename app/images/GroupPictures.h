// The pictures of the group pages, for qzv-draw-images: the backdrop of a
// group's photo strip and the bar buttons of the group editor and of the
// member list's manage mode. The drawing program's one thread.
#pragma once

#include "app/images/Picture.h"

namespace qzv::pictures {

// The pictures named above, each with its file name and size.
Pictures groupPictures();

}  // namespace qzv::pictures
