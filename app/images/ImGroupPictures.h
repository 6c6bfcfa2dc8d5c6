// The pictures of the instant-messaging group screens, for qzv-draw-images:
// the group list's bar buttons (a plus, a group with a plus), the grid's add
// tile (plain and pressed) and a tile's delete badge. The drawing program's
// one thread.
#pragma once

#include "app/images/Picture.h"

namespace qzv::pictures {

// The pictures named above, each with its file name and size.
Pictures imGroupPictures();

}  // namespace qzv::pictures
