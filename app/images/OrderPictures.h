// The pictures of the order screens: the send button of the receipt and
// review page. The drawing program's one thread.
#pragma once

#include "app/images/Picture.h"

namespace qzv::pictures {

Pictures orderPictures();

}  // namespace qzv::pictures
