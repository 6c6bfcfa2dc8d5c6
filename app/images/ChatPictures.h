// The pictures of the chat rows and panels: the bubble backgrounds, the
// delivery-state and play buttons, the failed picture,
// the map preview, the voice waves, the recording meter and the face
// grid's delete key. The drawing program's one thread.
#pragma once

#include "app/images/Picture.h"

namespace qzv::pictures {

Pictures chatPictures();

}  // namespace qzv::pictures
