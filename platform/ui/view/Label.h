// A label: text drawn in the style's font, colour, alignment, line
// breaking and line height, within the label's bounds (vertically centred,
// as many lines as numberOfLines and the height allow). Spans colour or
// underline parts of the text. Not touch-enabled unless made so.
//
// Owned by its superview; main-loop thread only.
#pragma once

#include "platform/ui/view/View.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace qzv {

class TextMetrics;

// A part of a label's text in UTF-16 code units, drawn in its own colour
// and/or font, or underlined. Later spans win where they overlap.
struct TextSpan {
  std::size_t start = 0;
  std::size_t length = 0;
  std::optional<Color> color;
  std::optional<Font> font;
  bool underline = false;
  bool operator==(const TextSpan&) const = default;
};

class Label : public View {
 public:
  Label();
  ViewKind kind() const override { return ViewKind::label; }

  // Sets the text and drops the spans of the old one.
  void setText(std::string text) override;
  const std::vector<TextSpan>& spans() const { return spans_; }
  void addSpan(TextSpan span) { spans_.push_back(span); }
  void clearSpans() { spans_.clear(); }
  // Extra points between lines.
  Points lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(Points spacing) { lineSpacing_ = spacing; }

  // The size the text needs within `maxWidth` (0: unbounded), measured with
  // the label's font, line breaking and spacing, rounded up to whole points.
  Size sizeThatFits(const TextMetrics& metrics, Points maxWidth) const;
  // Keeps the origin and width bound (unbounded for one-line labels) and
  // takes the size the text needs.
  void sizeToFit(const TextMetrics& metrics);

 private:
  std::vector<TextSpan> spans_;
  Points lineSpacing_ = 0;
};

}  // namespace qzv
