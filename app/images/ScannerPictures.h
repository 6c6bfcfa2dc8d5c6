// The QR scanner's pictures for qzv-draw-images: the viewfinder frame and
// the sweeping line. The drawing program's one thread.
#pragma once

#include "app/images/Picture.h"

namespace qzv::pictures {

// The pictures named above, each with its file name and size.
Pictures scannerPictures();

}  // namespace qzv::pictures
