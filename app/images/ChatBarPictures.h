// The pictures of the chat input bar and its more panel: the round
// voice, keyboard, face and more keys (plain and pressed), the
// hold-to-talk key's backgrounds, the four attachment tiles and the group
// button of a group chat's bar. The drawing program's one thread.
#pragma once

#include "app/images/Picture.h"

namespace qzv::pictures {

Pictures chatBarPictures();

}  // namespace qzv::pictures
