// Draws the texts of views: labels (font, colour, alignment, line breaking,
// line spacing and height, coloured, underlined and re-fonted spans,
// vertically centred), button titles, and text inputs with their
// placeholder and, while editing, a caret after the text; a text view's
// text inside its insets, moved up by its scroll offset and cut at its
// bounds. Lays text out with the same TextLayout that measures it.
//
// Owned by the ViewRenderer. Main-loop thread only.
#pragma once

#include "platform/ui/text/TextEngine.h"
#include "platform/ui/view/Color.h"
#include "platform/ui/view/Geometry.h"
#include "platform/ui/view/ViewStyle.h"

#include <string>

typedef struct _cairo cairo_t;

namespace qzv {

class Label;
class TextInput;
class TextView;

class TextPainter {
 public:
  explicit TextPainter(const TextEngine& engine) : engine_(engine) {}

  void drawLabel(cairo_t* cairo, const Label& label) const;
  // One line of `text` in `bounds`, vertically centred, by `align`; cut with
  // "…" when too long. Returns the text's width.
  Points drawLine(cairo_t* cairo, const std::string& text, const Font& font, Color color, const Rect& bounds,
                  TextAlignment align) const;
  void drawTextField(cairo_t* cairo, const TextInput& field) const;
  void drawTextView(cairo_t* cairo, const TextView& view) const;

 private:
  static void drawCaret(cairo_t* cairo, Point top, Points height);

  const TextEngine& engine_;
};

}  // namespace qzv
