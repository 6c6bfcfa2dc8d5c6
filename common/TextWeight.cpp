/*
 * Counts non-zero bytes unit by unit: U+1F600, the surrogate pair D83D DE00, weighs 3.
 */
#include "common/TextWeight.h"

#include "platform/core/Utf16.h"

namespace qzv {

int convertToInt(std::string_view utf8) {
  int weight = 0;
  for (char16_t unit : toUtf16(utf8)) {
    if (unit & 0x00ff) ++weight;
    if (unit & 0xff00) ++weight;
  }
  return weight;
}

}  // namespace qzv
