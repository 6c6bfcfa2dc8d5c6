// One laid-out piece of text: a Pango layout in points with its font, width,
// line breaking, alignment, colours, coloured ranges and underlined links.
// Measurement (PangoTextMetrics) and drawing (the renderer) both use it, so
// what is measured is what is drawn. Positions and ranges count UTF-16 code
// units. Owned by whoever made it; made from the Application's TextEngine.
//
// Main-loop thread only.
#pragma once

#include "platform/ui/text/TextEngine.h"
#include "platform/ui/view/Color.h"
#include "platform/ui/view/ViewStyle.h"
#include "platform/ui/text/TextMetrics.h"
#include "platform/ui/text/WebLinks.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace qzv {

// One laid-out line, in the layout's points.
struct TextLine {
  double originX = 0;    // left edge of the line's ink-independent box
  double baselineY = 0;  // from the top of the layout
  double ascent = 0;
  double descent = 0;
  double width = 0;      // typographic width
  TextRange range;
};

class TextLayout {
 public:
  // Throws LibraryError when the text libraries cannot be loaded.
  TextLayout(const TextEngine& engine, std::string text, const Font& font);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  const std::string& text() const { return text_; }

  // The width lines break at; 0 or less: unbounded.
  void setMaxWidth(double points);
  void setLineBreak(LineBreak mode);
  // At most this many lines (0: no limit); with truncateTail the last shown
  // line ends in "…" when text is cut, otherwise the rest is cut off.
  void setMaxLines(int lines);
  // Only the lines that fit this height, at least one (0: no limit); cut as above.
  void setMaxHeight(double points);
  void setLineSpacing(double points);
  // Every line this tall, its text centred in it (0: the font's own height).
  void setLineHeight(double points);
  // Alignment within the maximum width (within the text's own width when unbounded).
  void setAlignment(TextAlignment align);
  void setColor(Color color);
  // Colours a range; later ranges win where they overlap.
  void setRangeColor(TextRange range, Color color);
  void setRangeUnderline(TextRange range);
  // Sets a range in its own font (family empty: the default rule).
  void setRangeFont(TextRange range, const Font& font);
  // Finds the web links of the text, colours and underlines them.
  void markLinks(Color color);
  const std::vector<TextLink>& links() const { return links_; }

  // Logical size: the widest line and the height of the lines shown.
  TextSize size() const;
  int lineCount() const;
  std::vector<TextLine> lines() const;
  // Characters no installed font could draw (each would show as a box).
  int unknownGlyphCount() const;
  // UTF-16 index of the character under a point (layout coordinates), or
  // nullopt when the point is on no character.
  std::optional<std::size_t> characterAt(double x, double y) const;
  // The link under a point, if any.
  std::optional<TextLink> linkAt(double x, double y) const;

  // Draws the text with its top-left corner at (x, y) of the current user
  // space; any transform (the 2x of a screen) is the caller's.
  void draw(cairo_t* cairo, double x, double y) const;

 private:
  struct Span {
    TextRange range;
    std::optional<Color> color;
    std::optional<Font> font;
    bool underline = false;
  };
  void configure();
  bool clipsOneLine() const;
  double shownHeight() const;
  std::vector<TextLine> allLines() const;
  // How far a clipped single line moves right to honour the alignment.
  double clipOffset() const;
  void applyAttributes() const;
  std::size_t byteOffset(std::size_t utf16Index) const;
  std::size_t utf16Index(std::size_t byteOffset) const;

  const TextEngine& engine_;
  std::string text_;
  PangoLayout* layout_ = nullptr;
  double maxWidth_ = 0;
  LineBreak lineBreak_ = LineBreak::byWord;
  int maxLines_ = 0;
  double maxHeight_ = 0;
  double lineHeight_ = 0;
  TextAlignment align_ = TextAlignment::left;
  Color color_;
  std::vector<Span> spans_;
  std::vector<TextLink> links_;
  mutable bool attributesDirty_ = true;
};

}  // namespace qzv
