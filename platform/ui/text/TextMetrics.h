// What layout and screens ask of text measurement: the size a text takes in
// a font within a width, and its number of lines. Heights the screens compute
// from text (rows, bubbles, labels sized to their text) come from here, so
// they match what is drawn. The Pango implementation (PangoTextMetrics) is
// installed in the Application as the shared TextMetrics at start-up; tests
// install a deterministic double (tests/support/FixedTextMetrics.h).
//
// A Font with an empty family stands for the client's default typeface rule:
// "方正兰亭纤黑_GBK" when installed, else the bundled Chinese font, at the
// font's size (12 points unless styled).
//
// Main-loop thread only.
#pragma once

#include <string>
#include <string_view>

namespace qzv {

// How a text that does not fit its width is broken into lines.
enum class LineBreak {
  byWord,        // wrap at word boundaries (a long word breaks inside)
  byChar,        // wrap at any character
  clip,          // wrap by word; where lines are limited, the rest is cut off
                 // (a one-line text runs on and is cut at the edge)
  truncateTail,  // wrap by word; where lines are limited, the last ends in "…"
};

struct Font {
  std::string family;  // empty: the client's default typeface rule (above)
  double size = 12;    // points
  bool bold = false;

  bool operator==(const Font&) const = default;
};

struct TextSize {
  double width = 0;   // points
  double height = 0;  // points

  bool operator==(const TextSize&) const = default;
};

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;

  // Size of `text` set in `font` within `maxWidth` points (0 or less: one
  // unbounded line per paragraph), broken by `lineBreak`, with `lineSpacing`
  // extra points between lines. Exact points; callers round when they place
  // frames.
  virtual TextSize sizeOf(std::string_view text, const Font& font, double maxWidth = 0,
                          LineBreak lineBreak = LineBreak::byWord, double lineSpacing = 0) const = 0;

  // Number of lines the same text takes (at least 1, also for empty text).
  virtual int lineCount(std::string_view text, const Font& font, double maxWidth = 0,
                        LineBreak lineBreak = LineBreak::byWord) const = 0;
};

}  // namespace qzv
