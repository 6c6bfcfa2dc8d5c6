// The pictures of the member pages, for qzv-draw-images: the entry icons of
// the "me" tab, the bar buttons of the member pages ("more", edit), the
// introduction and QR buttons and the action row's icons. The drawing
// program's one thread.
#pragma once

#include "app/images/Picture.h"

namespace qzv::pictures {

// The pictures named above, each with its file name and size.
Pictures profilePictures();

}  // namespace qzv::pictures
