// The pictures of the feed: the bar buttons (new post, delete post), the
// composer's toolbar (camera, library, faces, keyboard), the comment bar's
// face-button states, the emoji panel's background, the member page's
// header banner, the like and comment marks of the post rows and the
// thumbnail delete mark. The drawing program's one thread.
#pragma once

#include "app/images/Picture.h"

namespace qzv::pictures {

Pictures feedPictures();

}  // namespace qzv::pictures
