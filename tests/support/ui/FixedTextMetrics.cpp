/*
 * Both measurements use the same line breaker, so the height from sizeOf() and the result of
 * lineCount() agree. Text is turned into code points, each is given a width by advance(), and
 * lines() gathers these into one width per line. Empty text still counts as one line of width 0.
 */
#include "tests/support/ui/FixedTextMetrics.h"

#include "platform/core/Utf16.h"

#include <algorithm>
#include <vector>

namespace qzv::test {

namespace {

std::u32string codepoints(std::string_view text) {
  std::u16string units = toUtf16(text);
  std::u32string result;
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    // Joins a surrogate pair into one character, so it is measured once: D83D DE00 becomes 1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size()) c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    result += c;
  }
  return result;
}

// Widths of the lines the text breaks into.
std::vector<double> lines(std::string_view text, const Font& font, double maxWidth, LineBreak mode) {
  std::vector<double> widths{0};
  double sinceSpace = 0;  // width of the current word
  for (char32_t c : codepoints(text)) {
    if (c == U'\n') {
      widths.push_back(0);
      sinceSpace = 0;
      continue;
    }
    double w = FixedTextMetrics::advance(c, font);
    // A bound of 0 means no wrapping. An empty line takes its first character even if that is too
    // wide, so no line is left empty by wrapping.
    if (maxWidth > 0 && widths.back() + w > maxWidth && widths.back() > 0) {
      // Moves the current word down whole: at size 10 and bound 20, "ab cd" overflows at d and
      // becomes lines of 15 and 10, the space staying on the first. A word that fills its line
      // alone is split instead.
      if (mode != LineBreak::byChar && sinceSpace < widths.back() && c != U' ') {
        widths.back() -= sinceSpace;
        widths.push_back(sinceSpace);
      } else {
        widths.push_back(0);
        sinceSpace = 0;
      }
    }
    widths.back() += w;
    sinceSpace = c == U' ' ? 0 : sinceSpace + w;
  }
  return widths;
}

}  // namespace

double FixedTextMetrics::advance(char32_t c, const Font& font) {
  bool wide = (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
              (c >= 0x3000 && c <= 0x303F);
  return wide ? font.size : font.size / 2;
}

TextSize FixedTextMetrics::sizeOf(std::string_view text, const Font& font, double maxWidth, LineBreak lineBreak,
                                  double lineSpacing) const {
  std::vector<double> widths = lines(text, font, maxWidth, lineBreak);
  double widest = *std::max_element(widths.begin(), widths.end());
  // A single character can be wider than the bound, so the result is capped.
  if (maxWidth > 0) widest = std::min(widest, maxWidth);
  double count = static_cast<double>(widths.size());
  // Spacing lies only between lines: two lines at size 10 with spacing 4 are 28 tall.
  return {widest, count * font.size * 1.2 + (count - 1) * lineSpacing};
}

int FixedTextMetrics::lineCount(std::string_view text, const Font& font, double maxWidth, LineBreak lineBreak) const {
  return static_cast<int>(lines(text, font, maxWidth, lineBreak).size());
}

}  // namespace qzv::test
