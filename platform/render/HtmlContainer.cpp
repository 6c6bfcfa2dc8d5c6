/*
 * Serves litehtml's callbacks for one page: it measures and draws text with Pango, paints boxes
 * and pictures with Cairo, and fetches pictures and style sheets through HtmlResources. litehtml
 * asks for fonts and sizes during layout and gets back handles and integer pixels, then passes the
 * same handles in when it paints. Relative addresses go through resolveAgainst(), which depends on
 * the page address, so setPageUrl() has to come before the page is loaded. Clips set by litehtml
 * are kept in a stack and applied anew inside each painting callback's own save and restore.
 */
#include "platform/render/HtmlContainer.h"

#include "platform/core/Utf16.h"
#include "platform/render/CairoShapes.h"
#include "platform/render/ImagePainter.h"
#include "platform/ui/text/PangoLibrary.h"

#include <litehtml/url.h>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace qzv {

// The object behind a font handle. Its address is what litehtml holds, while fonts_ owns it;
// destroying it frees the Pango description.
struct HtmlContainer::HtmlFont {
  PangoFontDescription* description = nullptr;
  unsigned int decoration = 0;
  int ascent = 0;
  int descent = 0;
  // None when the text libraries could not be loaded.
  ~HtmlFont() {
    if (description) pango().pango_font_description_free(description);
  }
};

namespace {

// The handle litehtml passes to the painting callbacks is the cairo_t itself, so whoever starts
// the drawing must pass one.
cairo_t* cairoOf(litehtml::uint_ptr hdc) { return reinterpret_cast<cairo_t*>(hdc); }

Color colorOf(const litehtml::web_color& color) {
  // Colour parts stay in 0 to 255, but alpha is scaled to 0 to 1: 51 becomes 0.2.
  return Color::rgb(color.red, color.green, color.blue, color.alpha / 255.0);
}

Rect rectOf(const litehtml::position& position) {
  return Rect{static_cast<Points>(position.x), static_cast<Points>(position.y), static_cast<Points>(position.width),
              static_cast<Points>(position.height)};
}

// "Helvetica Neue", Arial, sans-serif -> Helvetica Neue,Arial,sans-serif
std::string pangoFamilies(const std::string& cssFamilies) {
  // Pango splits its family list at commas and would take CSS quotes as part of a name.
  std::string families;
  for (char c : cssFamilies)
    if (c != '"' && c != '\'') families += c;
  return families;
}

}  // namespace

HtmlContainer::HtmlContainer(const TextEngine& engine, HtmlResources& resources)
    : engine_(engine), resources_(resources) {}

HtmlContainer::~HtmlContainer() = default;

void HtmlContainer::setPageUrl(const std::string& url) {
  pageUrl_ = url;
  // The old page's base must not outlive it; until a new one is set, references resolve against
  // the page address.
  baseUrl_.clear();
}

std::string HtmlContainer::resolveAgainst(const std::string& reference, const char* base) const {
  // An explicit base comes first and is itself resolved against the page, then the page's declared
  // base, then the page address. For the page /p/index.html, the base css/site.css becomes
  // /p/css/site.css, so a.png ends up as /p/css/a.png. The inner resolve() passes a null base, so
  // this goes one level deep.
  std::string from = base && *base ? resolve(base) : (baseUrl_.empty() ? pageUrl_ : baseUrl_);
  // With nothing to resolve against, the reference is returned as it came.
  if (from.empty()) return reference;
  return litehtml::resolve(litehtml::url(from), litehtml::url(reference)).string();
}

std::string HtmlContainer::resolve(const std::string& reference) const { return resolveAgainst(reference, nullptr); }

litehtml::uint_ptr HtmlContainer::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                              litehtml::font_style italic, unsigned int decoration,
                                              litehtml::font_metrics* metrics) {
  auto font = std::make_unique<HtmlFont>();
  // The family is left empty because the full list and the exact weight are set on the description
  // below.
  Font base{"", static_cast<double>(size), weight >= 600};
  font->description = engine_.describe(base);
  std::string families = pangoFamilies(faceName ? faceName : "");
  // The default family goes last, so Pango turns to it when none of the page's families is there.
  // An empty CSS list leaves just the default, without a leading comma.
  families += (families.empty() ? "" : ",") + engine_.typefaces().defaultFamily();
  pango().pango_font_description_set_family(font->description, families.c_str());
  // Pango's weight scale is kept to 100 to 1000, so a weight of 0 becomes 100.
  pango().pango_font_description_set_weight(font->description, static_cast<PangoWeight>(std::clamp(weight, 100, 1000)));
  PangoStyle style = italic == litehtml::fontStyleItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL;
  pango().pango_font_description_set_style(font->description, style);
  font->decoration = decoration;
  PangoFontMetrics* faceMetrics = pango().pango_context_get_metrics(engine_.context(), font->description, nullptr);
  // Pango counts 1024 units to a pixel. Rounding up keeps glyphs inside the line: 12800 units are
  // 12.5 pixels and give 13.
  font->ascent = PANGO_PIXELS_CEIL(pango().pango_font_metrics_get_ascent(faceMetrics));
  font->descent = PANGO_PIXELS_CEIL(pango().pango_font_metrics_get_descent(faceMetrics));
  pango().pango_font_metrics_unref(faceMetrics);
  if (metrics) {
    metrics->ascent = font->ascent;
    metrics->descent = font->descent;
    metrics->height = font->ascent + font->descent;
    // The x-height is estimated as half the size, 7 for size 15, and is at least 1.
    metrics->x_height = std::max(1, size / 2);
    // Spaces are drawn for decorated text because an underline would otherwise break between
    // words.
    metrics->draw_spaces = italic == litehtml::fontStyleItalic || decoration != litehtml::font_decoration_none;
  }
  // The address is taken before the move empties `font`. It stays valid as a handle until
  // delete_font().
  HtmlFont* handle = font.get();
  fonts_.emplace(handle, std::move(font));
  return reinterpret_cast<litehtml::uint_ptr>(handle);
}

// Erasing the entry destroys the font, so the handle must not be used for measuring or drawing
// afterwards.
void HtmlContainer::delete_font(litehtml::uint_ptr font) { fonts_.erase(reinterpret_cast<HtmlFont*>(font)); }

int HtmlContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) {
  auto* html = reinterpret_cast<HtmlFont*>(font);
  PangoLayout* layout = pango().pango_layout_new(engine_.context());
  pango().pango_layout_set_font_description(layout, html->description);
  pango().pango_layout_set_text(layout, text, -1);
  PangoRectangle logical;
  pango().pango_layout_get_extents(layout, nullptr, &logical);
  pango().g_object_unref(layout);
  // Rounded up, so the box litehtml reserves is not narrower than the text.
  return PANGO_PIXELS_CEIL(logical.width);
}

void HtmlContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                              litehtml::web_color color, const litehtml::position& pos) {
  cairo_t* cairo = cairoOf(hdc);
  auto* html = reinterpret_cast<HtmlFont*>(font);
  PangoLayout* layout = pango().pango_layout_new(engine_.context());
  pango().pango_layout_set_font_description(layout, html->description);
  pango().pango_layout_set_text(layout, text, -1);
  // The text is placed by its baseline, not its top, because a fallback face for some glyphs can
  // make the layout taller than the font's own ascent. With a bottom of 40 and a descent of 4 the
  // baseline is 36; a layout baseline of 15 then puts the layout's top at 21.
  double baseline = pos.bottom() - html->descent;
  double layoutBaseline = static_cast<double>(pango().pango_layout_get_baseline(layout)) / PANGO_SCALE;
  cairo_save(cairo);
  applyClips(cairo);
  CairoShapes::setColor(cairo, colorOf(color));
  cairo_move_to(cairo, pos.x, baseline - layoutBaseline);
  pango().pango_cairo_show_layout(cairo, layout);
  PangoRectangle logical;
  pango().pango_layout_get_extents(layout, nullptr, &logical);
  double width = static_cast<double>(logical.width) / PANGO_SCALE;
  // Decoration lines are one pixel high and as wide as the measured text. They take the text's
  // colour, which is still the source.
  auto line = [&](double y) {
    cairo_rectangle(cairo, pos.x, y, width, 1);
    cairo_fill(cairo);
  };
  // The decoration is a set of flags, so one run of text can have several lines. For an ascent of
  // 20 the strike-through lies 7 above the baseline.
  if (html->decoration & litehtml::font_decoration_underline) line(baseline + 1);
  if (html->decoration & litehtml::font_decoration_linethrough) line(baseline - html->ascent * 0.35);
  if (html->decoration & litehtml::font_decoration_overline) line(baseline - html->ascent);
  cairo_restore(cairo);
  pango().g_object_unref(layout);
}

// Integer division drops the fraction: 12 points give 16 pixels, 10 give 13.
int HtmlContainer::pt_to_px(int pt) const { return pt * 96 / 72; }

const litehtml::tchar_t* HtmlContainer::get_default_font_name() const {
  return engine_.typefaces().defaultFamily().c_str();
}

void HtmlContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
  cairo_t* cairo = cairoOf(hdc);
  cairo_save(cairo);
  applyClips(cairo);
  Rect box = rectOf(marker.pos);
  Color color = colorOf(marker.color);
  switch (marker.marker_type) {
    case litehtml::list_style_type_none:
      break;
    case litehtml::list_style_type_circle:
      CairoShapes::strokeInside(cairo, box, color, 1, box.width / 2);
      break;
    case litehtml::list_style_type_square:
      CairoShapes::fill(cairo, box, color);
      break;
    case litehtml::list_style_type_decimal:
      if (marker.font) {
        std::string number = std::to_string(marker.index) + ".";
        int width = text_width(number.c_str(), marker.font);
        // The number is right-aligned to the marker box: with a right edge of 30 and a width of 14
        // it starts at 16.
        litehtml::position at(marker.pos.right() - width, marker.pos.y, width, marker.pos.height);
        // draw_text() saves and clips for itself, and this branch returns early, so the state is
        // restored here to keep saves and restores paired.
        cairo_restore(cairo);
        draw_text(hdc, number.c_str(), marker.font, marker.color, at);
        return;
      }
      // A decimal marker without a font is drawn as a filled disc, as are the marker types not
      // named above.
      [[fallthrough]];
    default:
      CairoShapes::fill(cairo, box, color, box.width / 2);
      break;
  }
  cairo_restore(cairo);
}

void HtmlContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
  // The picture is not kept here; measuring and painting ask again with the same resolved address.
  if (src && *src) resources_.image(resolveAgainst(src, baseurl));
}

void HtmlContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                   litehtml::size& size) {
  // A picture that is not available counts as 0 by 0, so it has no size of its own in the layout.
  ImagePtr image = src && *src ? resources_.image(resolveAgainst(src, baseurl)) : nullptr;
  size.width = image ? static_cast<int>(image->size().width) : 0;
  size.height = image ? static_cast<int>(image->size().height) : 0;
}

void HtmlContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& background) {
  cairo_t* cairo = cairoOf(hdc);
  cairo_save(cairo);
  applyClips(cairo);
  Rect clip = rectOf(background.clip_box);
  // This clip narrows the ones already applied, so the background stays within both.
  cairo_rectangle(cairo, clip.x, clip.y, clip.width, clip.height);
  cairo_clip(cairo);
  // The top left corner's horizontal radius is used for all four corners.
  Points radius = background.border_radius.top_left_x;
  CairoShapes::fill(cairo, rectOf(background.border_box), colorOf(background.color), radius);
  ImagePtr image = background.image.empty() ? nullptr : resources_.image(resolveAgainst(background.image,
                                                                                         background.baseurl.c_str()));
  // The size check also protects the tiling below, where a zero tile would divide by zero and
  // never advance the loops.
  if (image && background.image_size.width > 0 && background.image_size.height > 0) {
    Size tile{static_cast<Points>(background.image_size.width), static_cast<Points>(background.image_size.height)};
    Points startX = background.position_x, startY = background.position_y;
    bool repeatX = background.repeat == litehtml::background_repeat_repeat ||
                   background.repeat == litehtml::background_repeat_repeat_x;
    bool repeatY = background.repeat == litehtml::background_repeat_repeat ||
                   background.repeat == litehtml::background_repeat_repeat_y;
    // Moves the start by whole tiles to the last position at or before the clip's edge. With tiles
    // of 10 and the clip at 0, a start of 25 moves back 3 tiles to -5; with the clip at 20, a
    // start of 5 moves forward to 15.
    if (repeatX) startX -= std::ceil((startX - clip.x) / tile.width) * tile.width;
    if (repeatY) startY -= std::ceil((startY - clip.y) / tile.height) * tile.height;
    // On an axis that does not repeat, only the first pass meets the condition, so one row or
    // column is drawn.
    for (Points y = startY; y < clip.maxY() && (repeatY || y == startY); y += tile.height)
      for (Points x = startX; x < clip.maxX() && (repeatX || x == startX); x += tile.width)
        ImagePainter::draw(cairo, *image, Rect{x, y, tile.width, tile.height}, ContentMode::scaleToFill);
  }
  cairo_restore(cairo);
}

void HtmlContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                 const litehtml::position& box, bool) {
  cairo_t* cairo = cairoOf(hdc);
  cairo_save(cairo);
  applyClips(cairo);
  Rect r = rectOf(box);
  // Each visible side is a filled rectangle inside the box, whatever its line style. Left and
  // right are drawn last, so their colours cover the corners.
  auto side = [&](const litehtml::border& border, Rect edge) {
    if (border.width <= 0 || border.style == litehtml::border_style_none ||
        border.style == litehtml::border_style_hidden)
      return;
    CairoShapes::fill(cairo, edge, colorOf(border.color));
  };
  side(borders.top, Rect{r.x, r.y, r.width, static_cast<Points>(borders.top.width)});
  side(borders.bottom, Rect{r.x, r.maxY() - borders.bottom.width, r.width, static_cast<Points>(borders.bottom.width)});
  side(borders.left, Rect{r.x, r.y, static_cast<Points>(borders.left.width), r.height});
  side(borders.right, Rect{r.maxX() - borders.right.width, r.y, static_cast<Points>(borders.right.width), r.height});
  cairo_restore(cairo);
}

void HtmlContainer::set_caption(const litehtml::tchar_t* caption) { title_ = caption ? caption : ""; }

void HtmlContainer::set_base_url(const litehtml::tchar_t* baseUrl) {
  // A relative base is resolved against the page address. A null or empty one clears the base, and
  // resolving goes back to the page address.
  baseUrl_ = baseUrl && *baseUrl ? litehtml::resolve(litehtml::url(pageUrl_), litehtml::url(baseUrl)).string() : "";
}

void HtmlContainer::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {}

void HtmlContainer::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) {
  // The link is made absolute before it is handed on; an empty one is ignored.
  if (url && *url) resources_.openLink(resolve(url));
}

void HtmlContainer::set_cursor(const litehtml::tchar_t*) {}

void HtmlContainer::transform_text(litehtml::tstring& text, litehtml::text_transform transform) {
  // The change works byte by byte. The cast is needed because toupper() is undefined for negative
  // char values, which UTF-8 bytes above 127 can be. Other transforms, such as capitalize, leave
  // the text as it is.
  if (transform == litehtml::text_transform_uppercase)
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  else if (transform == litehtml::text_transform_lowercase)
    text = asciiLower(text);
}

void HtmlContainer::split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& onWord,
                               const std::function<void(const litehtml::tchar_t*)>& onSpace) {
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
  UErrorCode status = U_ZERO_ERROR;
  // Chinese is written without spaces, so the "words" given to litehtml are the pieces between
  // ICU's allowed line breaks. Strict rules keep more characters from starting a line.
  std::unique_ptr<icu::BreakIterator> breaks(
      icu::BreakIterator::createLineInstance(icu::Locale("zh", "CN", nullptr, "lb=strict"), status));
  if (U_FAILURE(status)) {
    // Without ICU's line rules, litehtml's own splitting is used.
    litehtml::document_container::split_text(text, onWord, onSpace);
    return;
  }
  breaks->setText(unicode);
  std::string word;
  auto flushWord = [&] {
    if (!word.empty()) onWord(word.c_str());
    word.clear();
  };
  // Walks the segments between neighbouring breaks. "你好 ab" has the segments "你", "好 " and "ab",
  // which are reported as 你, 好, a space and ab.
  for (int32_t start = breaks->first(), end = breaks->next(); end != icu::BreakIterator::DONE;
       start = end, end = breaks->next()) {
    for (int32_t i = start; i < end;) {
      UChar32 c = unicode.char32At(i);
      // Steps by whole code points, so a character stored as a surrogate pair is not cut in two.
      int32_t next = unicode.moveIndex32(i, 1);
      std::string piece;
      unicode.tempSubStringBetween(i, next).toUTF8String(piece);
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
        // The word before a space has to be reported first to keep the order of the text. Each
        // white space character is reported by itself.
        flushWord();
        onSpace(piece.c_str());
      } else {
        word += piece;
      }
      i = next;
    }
    // The segment's end is a place where the line may break, so the word ends here even without a
    // space.
    flushWord();
  }
}

void HtmlContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseUrl) {
  std::string absolute = resolveAgainst(url, baseUrl.c_str());
  // The sheet's own address becomes the base, so relative references inside it resolve against the
  // sheet, not the page. It is replaced only after the old base has been used.
  baseUrl = absolute;
  // A sheet that cannot be had counts as empty, so the page is laid out without it.
  text = resources_.styleSheet(absolute).value_or("");
}

void HtmlContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) {
  // Only the rectangle is kept; rounded corners do not shape the clip.
  clips_.push_back(pos);
}

void HtmlContainer::del_clip() {
  // A removal without a matching clip is ignored.
  if (!clips_.empty()) clips_.pop_back();
}

void HtmlContainer::applyClips(cairo_t* cairo) const {
  // Each cairo_clip narrows the one before, so the result is the overlap of the whole stack. Cairo
  // can't widen a clip again, which is why callers save the state first and restore it after.
  for (const litehtml::position& clip : clips_) {
    cairo_rectangle(cairo, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(cairo);
  }
}

void HtmlContainer::get_client_rect(litehtml::position& client) const {
  // The viewport starts at the origin and loses any fraction of a pixel.
  client = litehtml::position(0, 0, static_cast<int>(viewport_.width), static_cast<int>(viewport_.height));
}

std::shared_ptr<litehtml::element> HtmlContainer::create_element(const litehtml::tchar_t*,
                                                                 const litehtml::string_map&,
                                                                 const std::shared_ptr<litehtml::document>&) {
  // Null tells litehtml to create its own element for the tag.
  return nullptr;
}

void HtmlContainer::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  // Page and device sizes are both the viewport, so media queries on either give the same answer.
  media.width = media.device_width = static_cast<int>(viewport_.width);
  media.height = media.device_height = static_cast<int>(viewport_.height);
  media.color = 8;
  media.monochrome = 0;
  media.color_index = 256;
  media.resolution = 192;
}

void HtmlContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  // The answer is the same for every page and matches the locale split_text() breaks lines with.
  language = "zh";
  culture = "zh-CN";
}

}  // namespace qzv
