/*
 * Turns a view's text and style into a TextLayout, sets its limits and colours, and paints it with
 * Cairo in the view's own coordinates. Labels and single lines are centred by their measured
 * height, while a text view starts at its top inset less its scroll offset. A text field goes
 * through drawLine, whose returned width then places the caret. Both inputs clip to their frame
 * and draw the caret last, inside that clip.
 */
#include "platform/render/TextPainter.h"

#include "platform/render/CairoShapes.h"
#include "platform/ui/text/TextLayout.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/TextInput.h"
#include "platform/ui/view/TextView.h"

#include <cairo.h>

#include <algorithm>

namespace qzv {
namespace {

constexpr Color caretColor = Color::rgb(0, 122, 255);
constexpr Points caretWidth = 2;
// A text view's placeholder starts after the caret that stands before it.
constexpr Points placeholderIndent = 1 + caretWidth + 2;

}  // namespace

void TextPainter::drawLabel(cairo_t* cairo, const Label& label) const {
  if (label.text().empty()) return;
  const ViewStyle& style = label.style();
  Rect bounds{0, 0, label.frame().width, label.frame().height};
  TextLayout layout(engine_, label.text(), style.font);
  layout.setMaxWidth(bounds.width);
  layout.setLineBreak(style.lineBreak);
  // A line limit above 0 bounds the text by count; with 0 the label's height bounds it instead.
  if (style.numberOfLines > 0)
    layout.setMaxLines(style.numberOfLines);
  else
    layout.setMaxHeight(bounds.height);
  layout.setLineSpacing(label.lineSpacing());
  layout.setLineHeight(style.lineHeight);
  layout.setAlignment(style.textAlignment);
  layout.setColor(style.textColor);
  // Spans come after the label-wide settings and override only what they carry: one without a
  // colour or font keeps the label's.
  for (const TextSpan& span : label.spans()) {
    TextRange range{span.start, span.length};
    if (span.color) layout.setRangeColor(range, *span.color);
    if (span.font) layout.setRangeFont(range, *span.font);
    if (span.underline) layout.setRangeUnderline(range);
  }
  // Half the spare height goes above the text: a 20-point text in a 44-point label starts at y =
  // 12.
  layout.draw(cairo, 0, (bounds.height - layout.size().height) / 2);
}

Points TextPainter::drawLine(cairo_t* cairo, const std::string& text, const Font& font, Color color,
                             const Rect& bounds, TextAlignment align) const {
  // The 0 puts the caret of an empty field where its text would start.
  if (text.empty()) return 0;
  TextLayout layout(engine_, text, font);
  layout.setMaxWidth(bounds.width);
  layout.setLineBreak(LineBreak::truncateTail);
  layout.setMaxLines(1);
  layout.setAlignment(align);
  layout.setColor(color);
  TextSize size = layout.size();
  layout.draw(cairo, bounds.x, bounds.y + (bounds.height - size.height) / 2);
  return size.width;
}

void TextPainter::drawTextField(cairo_t* cairo, const TextInput& field) const {
  const ViewStyle& style = field.style();
  // Holding the indent within the field keeps the text box from getting a negative width: an
  // indent of 120 in a 100-point field becomes 100 and leaves 0.
  const Points indent = std::clamp<Points>(field.textIndent(), 0, field.frame().width);
  Rect bounds{indent, 0, field.frame().width - indent, field.frame().height};
  cairo_save(cairo);
  cairo_rectangle(cairo, 0, 0, field.frame().width, bounds.height);
  cairo_clip(cairo);
  Points width = 0;
  if (field.showsPlaceholder())
    drawLine(cairo, field.placeholder(), style.font, field.placeholderColor(), bounds, style.textAlignment);
  else
    width = drawLine(cairo, field.displayText(), style.font, style.textColor, bounds, style.textAlignment);
  if (field.isFirstResponder()) {
    Points height = style.font.size * 1.25;
    // Centred text ends at half of box plus text width: 200 and 60 give 130. Right-aligned text
    // ends at the box edge, so the caret starts 1 point inside it. Behind a placeholder the width
    // is still 0, so the caret stands where typing begins.
    Points x = bounds.x + (style.textAlignment == TextAlignment::center  ? (bounds.width + width) / 2
                           : style.textAlignment == TextAlignment::right ? bounds.width - 1
                                                                        : width + 1);
    drawCaret(cairo, Point{x, (bounds.height - height) / 2}, height);
  }
  cairo_restore(cairo);
}

void TextPainter::drawTextView(cairo_t* cairo, const TextView& view) const {
  const ViewStyle& style = view.style();
  Rect bounds{0, 0, view.frame().width, view.frame().height};
  bool placeholder = view.showsPlaceholder();
  TextLayout layout(engine_, placeholder ? view.placeholder() : view.displayText(), style.font);
  // The placeholder is drawn 5 points further right (1 + 2 + 2), so its width shrinks by as much
  // and its right edge stays that of the text.
  layout.setMaxWidth(view.textWidth() - (placeholder ? placeholderIndent : 0));
  layout.setLineBreak(style.lineBreak);
  layout.setAlignment(style.textAlignment);
  layout.setColor(placeholder ? view.placeholderColor() : style.textColor);
  Point origin{TextView::insetSide, TextView::insetTop - view.contentOffset()};
  cairo_save(cairo);
  cairo_rectangle(cairo, 0, 0, bounds.width, bounds.height);
  cairo_clip(cairo);
  layout.draw(cairo, origin.x + (placeholder ? placeholderIndent : 0), origin.y);
  if (view.isFirstResponder()) {
    Points height = style.font.size * 1.25;
    Point at{origin.x + 1, origin.y};
    if (!placeholder) {
      // A text ending in a line break has an empty last line: the caret starts it.
      TextLine last = layout.lines().back();
      // The caret takes the last line's own box: a baseline at 40 with ascent 12 and descent 4
      // gives a top of 28 and a height of 16, below the scrolled origin.
      at = Point{origin.x + last.originX + last.width + 1, origin.y + last.baselineY - last.ascent};
      height = last.ascent + last.descent;
    }
    drawCaret(cairo, at, height);
  }
  cairo_restore(cairo);
}

void TextPainter::drawCaret(cairo_t* cairo, Point top, Points height) {
  CairoShapes::fill(cairo, Rect{top.x, top.y, caretWidth, height}, caretColor, 1);
}

}  // namespace qzv
