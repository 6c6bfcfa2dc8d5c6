/*
 * Scans the text's bytes from left to right for web addresses and reports each with its position
 * in UTF-16 units. At a word start it looks for a scheme, extends over address characters, trims
 * closing punctuation and goes on from the end of what it took, so links come out in order and
 * never overlap.
 */
#include "platform/ui/text/WebLinks.h"

#include "platform/core/Utf16.h"

#include <array>
#include <cctype>

namespace qzv {
namespace {

bool isAddressChar(unsigned char c) {
  if (std::isalnum(c)) return true;
  static constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=%";
  return allowed.find(static_cast<char>(c)) != std::string_view::npos;
}

bool isTrailingPunctuation(char c) {
  static constexpr std::string_view trailing = ".,;:!?'()[]";
  return trailing.find(c) != std::string_view::npos;
}

// Length of the scheme ("http://" or "https://") at `at`, or 0.
std::size_t schemeLength(std::string_view text, std::size_t at) {
  static constexpr std::array<std::string_view, 2> schemes{"https://", "http://"};
  for (std::string_view scheme : schemes) {
    // The caller keeps `at` below text.size(), so the subtraction cannot wrap.
    if (text.size() - at < scheme.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < scheme.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(text[at + i])) == scheme[i];
    if (same) return scheme.size();
  }
  return 0;
}

}  // namespace

std::vector<TextLink> WebLinks::find(std::string_view text) {
  std::vector<TextLink> links;
  std::size_t at = 0;
  while (at < text.size()) {
    bool wordStart = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
    std::size_t scheme = wordStart ? schemeLength(text, at) : 0;
    if (scheme == 0) {
      ++at;
      continue;
    }
    std::size_t end = at + scheme;
    while (end < text.size() && isAddressChar(static_cast<unsigned char>(text[end]))) ++end;
    while (end > at + scheme && isTrailingPunctuation(text[end - 1])) --end;
    if (end == at + scheme) {
      at = end;
      continue;
    }
    TextRange range{utf16Length(text.substr(0, at)), utf16Length(text.substr(at, end - at))};
    links.push_back(TextLink{range, std::string(text.substr(at, end - at))});
    at = end;
  }
  return links;
}

}  // namespace qzv
