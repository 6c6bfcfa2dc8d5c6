// The face set: the 35 faces of every face grid in their fixed order, and
// one operation per face of U+1F600 to U+1F640 and U+1F645 to U+1F64F,
// named after the face's Unicode name in lower camel case (grinningFace,
// wearyCatFace, personWithFoldedHands).
// Stateless; any thread.
#pragma once

#include "chat/Emoji.h"

#include <string>
#include <vector>

namespace qzv {

class EmojiEmoticons {
 public:
  // A new list of the 35 faces, first face at the grid's top left.
  static std::vector<std::string> allEmoticons();

#define QZV_FACE(name, code) \
  static std::string name() { return Emoji::emojiWithCode(code); }
#include "chat/EmojiEmoticonsNames.inc"
#undef QZV_FACE
};

}  // namespace qzv
