/*
 * Strips isolate marks byte by byte, then wraps what is left in a single pair.
 */
#include "platform/core/BidiIsolate.h"

namespace qzv {

namespace {

constexpr std::string_view firstStrongIsolate = "\xE2\x81\xA8";     // U+2068
constexpr std::string_view popDirectionalIsolate = "\xE2\x81\xA9";  // U+2069

// U+2066 to U+2069 in UTF-8: E2 81 A6 to E2 81 A9.
bool isIsolateMark(std::string_view text, std::size_t at) {
  // The length test comes first, so a mark cut short at the end is not read past and its bytes are
  // kept as ordinary text.
  return at + 2 < text.size() && text[at] == '\xE2' && text[at + 1] == '\x81' && text[at + 2] >= '\xA6' &&
         text[at + 2] <= '\xA9';
}

}  // namespace

std::string withoutIsolates(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (isIsolateMark(text, at)) {
      // Two here and one from the loop's own step pass the mark's three bytes.
      at += 2;
      continue;
    }
    out += text[at];
  }
  return out;
}

std::string isolated(std::string_view text) {
  if (text.empty()) return std::string();
  return std::string(firstStrongIsolate) + withoutIsolates(text) + std::string(popDirectionalIsolate);
}

}  // namespace qzv
