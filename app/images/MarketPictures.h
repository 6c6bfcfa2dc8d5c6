// The market screens' bundled pictures for qzv-draw-images: the filter and
// publish bar buttons, the search magnifier, the avatar rings of men and
// women, the lit and empty review stars, the product page's share button and
// buy button faces (on sale, sold out) and the filter's confirm button. The
// drawing program's one thread.
#pragma once

#include "app/images/Picture.h"

namespace qzv::pictures {

// The pictures named above, each with its file name and size.
Pictures marketPictures();

}  // namespace qzv::pictures
