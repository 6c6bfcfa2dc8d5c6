/*
 * Expands the included name list into one text per entry, in list order.
 */
#include "chat/EmojiMapSymbols.h"

namespace qzv {

std::vector<std::string> EmojiMapSymbols::allMapSymbols() {
  return {
#define QZV_FACE(name, code) Emoji::emojiWithCode(code),
#include "chat/EmojiMapSymbolsNames.inc"
#undef QZV_FACE
  };
}

}  // namespace qzv
