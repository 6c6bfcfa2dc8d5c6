// The faces of U+1F680 (rocket) to U+1F6A4 (speedboat): the list of them in
// code-point order and one operation per face, named after its Unicode name
// in lower camel case. No screen shows them.
// Stateless; any thread.
#pragma once

#include "chat/Emoji.h"

#include <string>
#include <vector>

namespace qzv {

class EmojiTransport {
 public:
  // A new list of every face below, in code-point order.
  static std::vector<std::string> allTransport();

#define QZV_FACE(name, code) \
  static std::string name() { return Emoji::emojiWithCode(code); }
#include "chat/EmojiTransportNames.inc"
#undef QZV_FACE
};

}  // namespace qzv
