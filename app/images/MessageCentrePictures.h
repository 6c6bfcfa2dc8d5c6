// The pictures of the message centre: the mark-all-read bar button, the
// icons of the three notice categories and the gender badges of the
// application rows. The drawing program's one thread.
#pragma once

#include "app/images/Picture.h"

namespace qzv::pictures {

Pictures messageCentrePictures();

}  // namespace qzv::pictures
