// The pictures of the voice introduction recorder, for qzv-draw-images: the
// record button at rest and while recording, and the close button. The
// drawing program's one thread.
#pragma once

#include "app/images/Picture.h"

namespace qzv::pictures {

// The pictures named above, each with its file name and size.
Pictures recorderPictures();

}  // namespace qzv::pictures
