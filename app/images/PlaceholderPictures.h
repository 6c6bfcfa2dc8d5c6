// The stand-in pictures for qzv-draw-images: a picture still loading, the
// default avatars of a person and of public and private groups, and the
// pale drawings of the tabs that are still empty.
// The drawing program's one thread.
#pragma once

#include "app/images/Picture.h"

namespace qzv::pictures {

// The pictures named above, each with its file name and size.
Pictures placeholderPictures();

}  // namespace qzv::pictures
