/*
 * Finds the letter a text is filed under from its first code point alone: Latin letters directly,
 * others through a table of initials, and "#" when neither gives one.
 */
#include "platform/core/HanInitials.h"

#include <unicode/utf8.h>

namespace qzv {

namespace {

#include "platform/core/HanInitialsData.inc"

// One entry per code point, the extra last byte not counted, keeps every index hanInitial() forms
// within the table.
static_assert(sizeof(kHanInitials) - 1 == kLastHanInitialCodePoint - kFirstHanInitialCodePoint + 1);

}  // namespace

std::optional<char> hanInitial(char32_t codePoint) {
  if (codePoint < kFirstHanInitialCodePoint || codePoint > kLastHanInitialCodePoint) return std::nullopt;
  char letter = kHanInitials[codePoint - kFirstHanInitialCodePoint];
  // An entry outside a to z means the code point has no initial.
  if (letter < 'a' || letter > 'z') return std::nullopt;
  return letter;
}

char indexLetter(std::string_view text) {
  if (text.empty()) return '#';
  int32_t offset = 0;
  UChar32 first = 0;
  U8_NEXT(text.data(), offset, static_cast<int32_t>(text.size()), first);
  if (first >= 'A' && first <= 'Z') return static_cast<char>(first);
  if (first >= 'a' && first <= 'z') return static_cast<char>(first - 'a' + 'A');
  if (first < 0) return '#';  // ill-formed UTF-8
  std::optional<char> initial = hanInitial(static_cast<char32_t>(first));
  return initial ? static_cast<char>(*initial - 'a' + 'A') : '#';
}

}  // namespace qzv
