// The market screens' bundled pictures for qzv-draw-images: the filter and
// publish bar buttons, the search magnifier, the avatar rings of men and
// women, and the lit and empty review stars. The drawing program's one thread.
#pragma once

#include "app/images/Picture.h"

namespace qzv::pictures {

// The pictures named above, each with its file name and size.
Pictures marketPictures();

}  // namespace qzv::pictures
