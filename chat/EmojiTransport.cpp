/*
 * Turns each entry of the included list into its text, keeping the order.
 */
#include "chat/EmojiTransport.h"

namespace qzv {

std::vector<std::string> EmojiTransport::allTransport() {
  return {
#define QZV_FACE(name, code) Emoji::emojiWithCode(code),
#include "chat/EmojiTransportNames.inc"
#undef QZV_FACE
  };
}

}  // namespace qzv
