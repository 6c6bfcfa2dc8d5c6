// The client's logo (sign-in and about screens) and the icons at the start
// of settings and contact rows, for qzv-draw-images: white drawings on
// rounded squares. The drawing program's one thread.
#pragma once

#include "app/images/Picture.h"

namespace qzv::pictures {

// The pictures named above, each with its file name and size.
Pictures iconPictures();

}  // namespace qzv::pictures
