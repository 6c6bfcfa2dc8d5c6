/*
 * Encodes a code point as one to four UTF-8 bytes, and passes on the face list.
 */
#include "chat/Emoji.h"

#include "chat/EmojiEmoticons.h"

namespace qzv {

std::string Emoji::emojiWithCode(std::uint32_t code) {
  // Surrogates and values past the Unicode range have no valid UTF-8 form, so they are replaced
  // before the length is chosen.
  if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = 0xFFFD;
  std::string text;
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    // U+1F60A becomes F0 9F 98 8A, the last three bytes carrying six bits each.
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
  return text;
}

std::vector<std::string> Emoji::allEmoji() { return EmojiEmoticons::allEmoticons(); }

}  // namespace qzv
