/*
 * Prepares what layouts share, each part on first need. The typeface look-up starts in the
 * constructor; context() waits for it and then builds the font map and context, which later calls
 * reuse. describe() turns a Font into a Pango description, using the same typefaces for its
 * fallback.
 */
#include "platform/ui/text/TextEngine.h"

#include "platform/ui/text/PangoLibrary.h"

namespace qzv {

TextEngine::TextEngine()
    : lookup_(std::async(std::launch::async, [] { return std::make_unique<const Typefaces>(); })) {}

void TextEngine::loadLibrariesAhead() {
  // Nothing takes the result out of this future, so it stays valid and a second call starts no
  // second load.
  if (!libraryLoad_.valid()) libraryLoad_ = std::async(std::launch::async, [] { PangoLibrary::get(); });
}

PangoContext* TextEngine::context() const {
  if (context_) return context_;
  typefaces();
  fontMap_ = pango().pango_cairo_font_map_new();
  context_ = pango().pango_font_map_create_context(fontMap_);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango().pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
  pango().pango_cairo_context_set_resolution(context_, 72.0);
  pango().pango_context_set_round_glyph_positions(context_, FALSE);
  PangoLanguage* chinese = pango().pango_language_from_string("zh-cn");
  pango().pango_context_set_language(context_, chinese);
  return context_;
}

TextEngine::~TextEngine() {
  // Both pointers stay null until context() has run, so destroying an unused engine makes no Pango
  // call.
  if (context_) pango().g_object_unref(context_);
  if (fontMap_) pango().g_object_unref(fontMap_);
}

const Typefaces& TextEngine::typefaces() const {
  // A future gives its result once; it is moved to typefaces_, where later calls find it.
  if (!typefaces_) typefaces_ = lookup_.get();
  return *typefaces_;
}

std::string TextEngine::familyOf(const Font& font) const {
  return font.family.empty() ? typefaces().defaultFamily() : font.family;
}

PangoFontDescription* TextEngine::describe(const Font& font) const {
  PangoFontDescription* description = pango().pango_font_description_new();
  // A named family that lacks Chinese still falls back to the default face.
  std::string families = familyOf(font);
  if (!font.family.empty()) families += "," + typefaces().defaultFamily();
  pango().pango_font_description_set_family(description, families.c_str());
  // An absolute size is in Pango units, so 16 points become 16384 whatever the context's
  // resolution.
  pango().pango_font_description_set_absolute_size(description, font.size * PANGO_SCALE);
  pango().pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  return description;
}

}  // namespace qzv
