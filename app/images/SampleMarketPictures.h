// The pictures the sample server hands out with its market replies, for
// qzv-draw-images: product photos (objects on soft studio backgrounds, two
// colourways each), banner posters, the header strips of the group and
// member sections, group pictures, member avatars and gender marks. The
// drawing program's one thread.
#pragma once

#include "app/images/Picture.h"

namespace qzv::pictures {

// The pictures named above, each with its file name and size.
Pictures sampleMarketPictures();
// The gender marks the server keeps at "/images/man.png" and "/images/woman.png".
Pictures sampleGenderPictures();

}  // namespace qzv::pictures
