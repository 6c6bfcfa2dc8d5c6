/*
 * Compiles expressions and matches whole texts against them. The shared patterns are
 * function-local statics: each is compiled at its first use, and only once even when several
 * threads arrive together.
 */
#include "platform/core/TextPattern.h"

#include <algorithm>
#include <array>

namespace qzv {

TextPattern::TextPattern(std::string_view pattern)
    : expression_(pattern.begin(), pattern.end(), std::regex::ECMAScript) {}

bool TextPattern::matchesWhole(std::string_view text) const {
  // The length is tested first, so the matcher never sees a longer text. regex_match itself
  // demands the whole text, so a pattern without "^" is held to it too: for kPrice "12.50" matches
  // and "12.505" does not.
  return text.size() <= kLongestText && std::regex_match(text.begin(), text.end(), expression_);
}

bool TextPattern::matchesWhole(std::string_view text, std::string_view pattern) {
  // Compiles anew on each call, and an invalid pattern throws even when the text is too long to
  // match.
  return TextPattern(pattern).matchesWhole(text);
}

const TextPattern& TextPattern::price() {
  static const TextPattern pattern(kPrice);
  return pattern;
}

const TextPattern& TextPattern::wholeNumber() {
  static const TextPattern pattern(kWholeNumber);
  return pattern;
}

const TextPattern& TextPattern::addressPhone() {
  static const TextPattern pattern(kAddressPhone);
  return pattern;
}

const TextPattern& TextPattern::postalCode() {
  static const TextPattern pattern(kPostalCode);
  return pattern;
}

bool TextPattern::isMainlandMobile(std::string_view text) {
  static const std::array<TextPattern, 4> patterns = {TextPattern(kMainlandMobile[0]), TextPattern(kMainlandMobile[1]),
                                                      TextPattern(kMainlandMobile[2]), TextPattern(kMainlandMobile[3])};
  return std::any_of(patterns.begin(), patterns.end(),
                     [&](const TextPattern& pattern) { return pattern.matchesWhole(text); });
}

}  // namespace qzv
