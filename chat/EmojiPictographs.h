// 533 pictograph emoji of U+1F300 to U+1F5FF: one operation per pictograph,
// named after its Unicode name in lower camel case (cyclone, fire, moyai),
// and the list of all of them. No screen shows them.
// Stateless; any thread.
#pragma once

#include "chat/Emoji.h"

#include <string>
#include <vector>

namespace qzv {

class EmojiPictographs {
 public:
  // A new list of the 533 pictographs, built from their code-point ranges.
  static std::vector<std::string> allPictographs();

#define QZV_FACE(name, code) \
  static std::string name() { return Emoji::emojiWithCode(code); }
#include "chat/EmojiPictographsNames.inc"
#undef QZV_FACE
};

}  // namespace qzv
