// Emoji texts: one from its code point, and the list of the 35 faces that
// every face grid and composer of the client offers.
// Stateless; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qzv {

class Emoji {
 public:
  // The UTF-8 text of one code point (U+FFFD for a surrogate or a value
  // above U+10FFFF).
  static std::string emojiWithCode(std::uint32_t code);
  // A new list of the 35 faces of EmojiEmoticons::allEmoticons(), in order;
  // every call gives a list of its own.
  static std::vector<std::string> allEmoji();
};

}  // namespace qzv
