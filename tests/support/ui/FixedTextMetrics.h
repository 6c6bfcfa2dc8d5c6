// A deterministic TextMetrics for tests: every character of the CJK blocks
// and full-width forms is one font size wide, every other character half
// of it; a line is 1.2 font sizes tall. Lines break at the width bound (by
// character for byChar, else after the last space when there is one), and
// at line breaks.
#pragma once

#include "platform/ui/text/TextMetrics.h"

namespace qzv::test {

class FixedTextMetrics final : public TextMetrics {
 public:
  TextSize sizeOf(std::string_view text, const Font& font, double maxWidth = 0,
                  LineBreak lineBreak = LineBreak::byWord, double lineSpacing = 0) const override;
  int lineCount(std::string_view text, const Font& font, double maxWidth = 0,
                LineBreak lineBreak = LineBreak::byWord) const override;

  // The width of one character in `font`.
  static double advance(char32_t character, const Font& font);
};

}  // namespace qzv::test
