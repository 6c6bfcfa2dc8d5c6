/*
 * Settles on one default font family at construction and answers questions about installed
 * families and their glyphs. The exact listing for the preferred family comes first, and the
 * search for a Chinese face runs only when that finds nothing. Listing reports just what is
 * installed, while matching and sorting go through fontconfig's substitution and can settle on
 * another family. The queries pass a null config, which means fontconfig's current one.
 */
#include "platform/ui/text/Typefaces.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace qzv {
namespace {

struct PatternFree {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetFree {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct ObjectSetFree {
  void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

const FcChar8* bytes(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

// The pattern fontconfig settles on for `family`, with defaults applied.
Pattern matchFamily(std::string_view family) {
  Pattern wanted(FcPatternCreate());
  std::string name(family);
  FcPatternAddString(wanted.get(), FC_FAMILY, bytes(name));
  // Both substitutions must run before FcFontMatch, which expects a pattern already completed by
  // the configuration's rules and the defaults.
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  return Pattern(FcFontMatch(nullptr, wanted.get(), &result));
}

constexpr char32_t chineseProbe = U'中';

}  // namespace

Typefaces::Typefaces() {
  FcInit();
  if (isInstalled(preferredFamily))
    defaultFamily_ = preferredFamily;
  else
    defaultFamily_ = chineseFamily();
}

bool Typefaces::isInstalled(std::string_view family) {
  // The copy gives fontconfig a null-terminated string, which a string_view does not promise.
  std::string name(family);
  Pattern wanted(FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, bytes(name), nullptr));
  std::unique_ptr<FcObjectSet, ObjectSetFree> fields(FcObjectSetBuild(FC_FAMILY, nullptr));
  std::unique_ptr<FcFontSet, FontSetFree> fonts(FcFontList(nullptr, wanted.get(), fields.get()));
  return fonts && fonts->nfont > 0;
}

// A family that is not installed is answered for by the font matched in its place, so true here
// does not mean that the family exists.
bool Typefaces::hasGlyph(std::string_view family, char32_t codepoint) {
  Pattern match = matchFamily(family);
  if (!match) return false;
  // The charset belongs to `match` and is not freed here; it is valid only while `match` lives.
  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &charset) != FcResultMatch) return false;
  return FcCharSetHasChar(charset, codepoint);
}

std::string Typefaces::chineseFamily() {
  // Ask fontconfig for a sans face in Simplified Chinese and keep it only when
  // it really covers Chinese (a machine without CJK fonts falls back to Latin).
  Pattern wanted(FcPatternCreate());
  FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcLangSet* languages = FcLangSetCreate();
  FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcPatternAddLangSet(wanted.get(), FC_LANG, languages);
  // The pattern took its own copy of the language set, so this one still has to be destroyed.
  FcLangSetDestroy(languages);
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  std::unique_ptr<FcFontSet, FontSetFree> sorted(FcFontSort(nullptr, wanted.get(), FcFalse, nullptr, &result));
  if (sorted) {
    // The sorted list runs from the closest match down, so the first font that has the probe
    // character wins.
    for (int i = 0; i < sorted->nfont; ++i) {
      FcPattern* font = sorted->fonts[i];
      FcCharSet* charset = nullptr;
      FcChar8* family = nullptr;
      if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch &&
          FcCharSetHasChar(charset, chineseProbe) &&
          FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
        return reinterpret_cast<const char*>(family);
    }
  }
  // Reached when the sort fails or no font in it has the probe character.
  return "sans-serif";
}

}  // namespace qzv
