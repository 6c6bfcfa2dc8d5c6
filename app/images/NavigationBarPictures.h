// The navigation bar's button pictures for qzv-draw-images, in the client's
// purple: back, close, done, sign up and send.
// The drawing program's one thread.
#pragma once

#include "app/images/Picture.h"

namespace qzv::pictures {

// The pictures named above, each with its file name and size.
Pictures navigationBarPictures();

}  // namespace qzv::pictures
