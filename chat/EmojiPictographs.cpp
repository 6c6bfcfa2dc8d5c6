/*
 * Builds the pictograph list by walking ranges of code points in ascending order.
 */
#include "chat/EmojiPictographs.h"

#include <array>
#include <cstdint>
#include <utility>

namespace qzv {

std::vector<std::string> EmojiPictographs::allPictographs() {
  static constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 12> kRanges = {{
      {0x1F300, 0x1F320}, {0x1F330, 0x1F335}, {0x1F337, 0x1F37C}, {0x1F380, 0x1F393},
      {0x1F3A0, 0x1F3C4}, {0x1F3C6, 0x1F3CA}, {0x1F3E0, 0x1F3F0}, {0x1F400, 0x1F4FC},
      {0x1F500, 0x1F53D}, {0x1F540, 0x1F543}, {0x1F550, 0x1F567}, {0x1F5FB, 0x1F5FF},
  }};
  std::vector<std::string> all;
  // Both ends of a range are included. The ranges cover 536 code points, and the three skipped
  // below, all within the eighth range, leave 533.
  for (auto [first, last] : kRanges)
    for (std::uint32_t code = first; code <= last; ++code)
      if (code != 0x1F43F && code != 0x1F441 && code != 0x1F4F8) all.push_back(Emoji::emojiWithCode(code));
  return all;
}

}  // namespace qzv
