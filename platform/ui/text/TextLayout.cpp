/*
 * Wraps one Pango layout. Limits and line breaking reach Pango at once through configure(), while
 * ranges, links and line height are only collected until applyAttributes() runs before the next
 * reading or drawing. allLines() reads back what Pango laid out, shownHeight() works out how much
 * of it fits the limits, and lines(), size() and draw() build on both. Pango counts UTF-8 bytes
 * and its own units, callers count UTF-16 units and points, so values are converted both ways.
 */
#include "platform/ui/text/TextLayout.h"

#include "platform/core/Utf16.h"

#include "platform/ui/text/PangoLibrary.h"

#include <algorithm>

namespace qzv {
namespace {

double points(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }
// Adding 0.5 before the cast rounds a positive length to the nearest unit: with PANGO_SCALE at
// 1024, 10.5 points become 10752.
int pangoUnits(double points) { return static_cast<int>(points * PANGO_SCALE + 0.5); }
// Clamped first so that the result fits 16 bits: 0.5 gives 32768, and 1.2 gives 65535 just as 1
// does.
guint16 channel(double part) { return static_cast<guint16>(std::clamp(part, 0.0, 1.0) * 65535.0 + 0.5); }

}  // namespace

TextLayout::TextLayout(const TextEngine& engine, std::string text, const Font& font)
    : engine_(engine), text_(std::move(text)), layout_(pango().pango_layout_new(engine.context())) {
  PangoFontDescription* description = engine.describe(font);
  pango().pango_layout_set_font_description(layout_, description);
  pango().pango_font_description_free(description);
  pango().pango_layout_set_text(layout_, text_.c_str(), static_cast<int>(text_.size()));
  configure();
}

TextLayout::~TextLayout() { pango().g_object_unref(layout_); }

void TextLayout::setMaxWidth(double width) {
  maxWidth_ = width;
  configure();
}

void TextLayout::setLineBreak(LineBreak mode) {
  lineBreak_ = mode;
  configure();
}

void TextLayout::setMaxLines(int lines) {
  maxLines_ = lines;
  configure();
}

void TextLayout::setMaxHeight(double height) {
  maxHeight_ = height;
  configure();
}

bool TextLayout::clipsOneLine() const { return lineBreak_ == LineBreak::clip && maxLines_ == 1; }

// Width, wrapping, ellipsis and height depend on each other, so each setter of a limit or break
// mode runs all of this again and they may come in any order.
void TextLayout::configure() {
  // A one-line clipped text runs at its natural width; draw() aligns it and
  // the frame cuts it.
  bool bounded = maxWidth_ > 0 && !clipsOneLine();
  pango().pango_layout_set_width(layout_, bounded ? pangoUnits(maxWidth_) : -1);
  pango().pango_layout_set_wrap(layout_, lineBreak_ == LineBreak::byChar ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
  bool truncates = lineBreak_ == LineBreak::truncateTail && (maxLines_ > 0 || maxHeight_ > 0);
  pango().pango_layout_set_ellipsize(layout_, truncates ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
  int height = -1;
  // Pango reads a negative height as a number of lines per paragraph and a positive one as a
  // length, so a limit of 2 lines becomes -2. With both limits set, the line limit is the one
  // passed on.
  if (truncates) height = maxLines_ > 0 ? -maxLines_ : pangoUnits(maxHeight_);
  pango().pango_layout_set_height(layout_, height);
}

double TextLayout::shownHeight() const {
  // Without an ellipsis Pango keeps every line; the limit is applied here and
  // by the clip in draw().
  std::vector<TextLine> all = allLines();
  double bottom = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (maxLines_ > 0 && static_cast<int>(i) >= maxLines_) break;
    double lineBottom = all[i].baselineY + all[i].descent;
    // The first line is exempt, so one line shows however small the limit. With line bottoms at
    // 20, 40 and 60 and a limit of 50, the third line ends the loop and 40 is returned.
    if (maxHeight_ > 0 && i > 0 && lineBottom > maxHeight_) break;
    bottom = lineBottom;
  }
  return bottom;
}

// Callers apply the attributes first, since these change the extents. In a width of 100, a text 60
// wide moves by 20 centred or 40 right-aligned; one 140 wide moves by -20 or -40, which cuts its
// start.
double TextLayout::clipOffset() const {
  if (!clipsOneLine() || maxWidth_ <= 0 || align_ == TextAlignment::left) return 0;
  PangoRectangle logical;
  pango().pango_layout_get_extents(layout_, nullptr, &logical);
  double room = maxWidth_ - points(logical.width);
  return align_ == TextAlignment::center ? room / 2 : room;
}

void TextLayout::setLineSpacing(double spacing) { pango().pango_layout_set_spacing(layout_, pangoUnits(spacing)); }

void TextLayout::setAlignment(TextAlignment align) {
  PangoAlignment placed = align == TextAlignment::center  ? PANGO_ALIGN_CENTER
                          : align == TextAlignment::right ? PANGO_ALIGN_RIGHT
                                                          : PANGO_ALIGN_LEFT;
  pango().pango_layout_set_alignment(layout_, placed);
  // Kept here too because a one-line clip has no width in Pango to align within; clipOffset() does
  // it instead.
  align_ = align;
}

void TextLayout::setLineHeight(double height) {
  lineHeight_ = height;
  attributesDirty_ = true;
}

// Read only when drawing, so unlike a range colour it needs no new attribute list.
void TextLayout::setColor(Color color) { color_ = color; }

void TextLayout::setRangeColor(TextRange range, Color color) {
  spans_.push_back(Span{range, color, std::nullopt, false});
  attributesDirty_ = true;
}

void TextLayout::setRangeUnderline(TextRange range) {
  spans_.push_back(Span{range, std::nullopt, std::nullopt, true});
  attributesDirty_ = true;
}

void TextLayout::setRangeFont(TextRange range, const Font& font) {
  spans_.push_back(Span{range, std::nullopt, font, false});
  attributesDirty_ = true;
}

void TextLayout::markLinks(Color color) {
  links_ = WebLinks::find(text_);
  // links_ is replaced but spans_ grows, so a second call lays its colour over the first one's.
  for (const TextLink& link : links_) spans_.push_back(Span{link.range, color, std::nullopt, true});
  attributesDirty_ = true;
}

// A common Chinese character is three UTF-8 bytes but one UTF-16 unit, so in "中a" index 1 is byte
// 3.
std::size_t TextLayout::byteOffset(std::size_t index) const { return utf16Prefix(text_, index).size(); }

std::size_t TextLayout::utf16Index(std::size_t offset) const {
  return utf16Length(std::string_view(text_).substr(0, std::min(offset, text_.size())));
}

void TextLayout::applyAttributes() const {
  if (!attributesDirty_) return;
  attributesDirty_ = false;
  PangoAttrList* list = pango().pango_attr_list_new();
  // Lines broken inside a word end without a hyphen.
  pango().pango_attr_list_insert(list, pango().pango_attr_insert_hyphens_new(FALSE));
  if (lineHeight_ > 0)
    pango().pango_attr_list_insert(list, pango().pango_attr_line_height_new_absolute(pangoUnits(lineHeight_)));
  for (const Span& span : spans_) {
    auto start = static_cast<guint>(byteOffset(span.range.start));
    auto end = static_cast<guint>(byteOffset(span.range.start + span.range.length));
    auto add = [&](PangoAttribute* attribute) {
      attribute->start_index = start;
      attribute->end_index = end;
      // Change, unlike insert, replaces attributes of the same type where they overlap, which lets
      // later spans win. The list takes ownership of the attribute.
      pango().pango_attr_list_change(list, attribute);
    };
    if (span.color) {
      add(pango().pango_attr_foreground_new(channel(span.color->red), channel(span.color->green),
                                            channel(span.color->blue)));
      add(pango().pango_attr_foreground_alpha_new(channel(span.color->alpha)));
    }
    if (span.underline) add(pango().pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (span.font) {
      PangoFontDescription* description = engine_.describe(*span.font);
      add(pango().pango_attr_font_desc_new(description));
      pango().pango_font_description_free(description);
    }
  }
  pango().pango_layout_set_attributes(layout_, list);
  pango().pango_attr_list_unref(list);
}

TextSize TextLayout::size() const {
  double width = 0;
  for (const TextLine& line : lines()) width = std::max(width, line.width);
  if (clipsOneLine() && maxWidth_ > 0) width = std::min(width, maxWidth_);
  return TextSize{width, shownHeight()};
}

int TextLayout::lineCount() const { return static_cast<int>(lines().size()); }

// Drops lines from the end while their bottom lies below the shown height, with a small tolerance
// for rounding, and keeps at least one.
std::vector<TextLine> TextLayout::lines() const {
  std::vector<TextLine> all = allLines();
  double height = shownHeight();
  while (all.size() > 1 && all.back().baselineY + all.back().descent > height + 0.001) all.pop_back();
  return all;
}

std::vector<TextLine> TextLayout::allLines() const {
  // Must come before the iterator is made, because changing the layout's attributes would
  // invalidate it.
  applyAttributes();
  std::vector<TextLine> result;
  PangoLayoutIter* iter = pango().pango_layout_get_iter(layout_);
  do {
    PangoLayoutLine* line = pango().pango_layout_iter_get_line_readonly(iter);
    PangoRectangle logical;
    pango().pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    int baseline = pango().pango_layout_iter_get_baseline(iter);
    TextLine out;
    out.originX = points(logical.x) + clipOffset();
    out.baselineY = points(baseline);
    // Both are distances from the baseline: a line box from 0 to 20 with its baseline at 15 has
    // ascent 15 and descent 5.
    out.ascent = points(baseline - logical.y);
    out.descent = points(logical.y + logical.height - baseline);
    out.width = points(logical.width);
    std::size_t start = utf16Index(static_cast<std::size_t>(line->start_index));
    std::size_t end = utf16Index(static_cast<std::size_t>(line->start_index + line->length));
    out.range = TextRange{start, end - start};
    result.push_back(out);
  } while (pango().pango_layout_iter_next_line(iter));
  pango().pango_layout_iter_free(iter);
  return result;
}

int TextLayout::unknownGlyphCount() const {
  applyAttributes();
  return pango().pango_layout_get_unknown_glyphs_count(layout_);
}

std::optional<std::size_t> TextLayout::characterAt(double x, double y) const {
  applyAttributes();
  int index = 0;
  int trailing = 0;
  // Pango knows nothing of the clip offset, so it is taken off x first. Outside the text Pango
  // still fills in a nearby index but returns false, and that index is dropped.
  if (!pango().pango_layout_xy_to_index(layout_, pangoUnits(x - clipOffset()), pangoUnits(y), &index, &trailing))
    return std::nullopt;
  return utf16Index(static_cast<std::size_t>(index));
}

std::optional<TextLink> TextLayout::linkAt(double x, double y) const {
  std::optional<std::size_t> index = characterAt(x, y);
  if (!index) return std::nullopt;
  for (const TextLink& link : links_)
    if (link.range.contains(*index)) return link;
  return std::nullopt;
}

void TextLayout::draw(cairo_t* cairo, double x, double y) const {
  applyAttributes();
  cairo_save(cairo);
  cairo_set_source_rgba(cairo, color_.red, color_.green, color_.blue, color_.alpha);
  if (maxLines_ > 0 || maxHeight_ > 0) {
    // Pango may hold more lines than are shown, so the clip ends exactly at the shown height.
    // Sideways it leaves a point of room on each side: at x 10 with a width of 100 it runs from 9
    // to 111.
    cairo_rectangle(cairo, x - 1, y, std::max(size().width, maxWidth_) + 2, shownHeight());
    cairo_clip(cairo);
  }
  cairo_move_to(cairo, x + clipOffset(), y);
  pango().pango_cairo_show_layout(cairo, layout_);
  cairo_restore(cairo);
}

}  // namespace qzv
