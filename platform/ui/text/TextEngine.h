// The text machinery every measurement and every drawn text shares: the
// Pango font map, one measuring context in points, the default typeface rule
// and font descriptions. Layouts made here measure the same whether they are
// drawn at 1x or 2x (metrics are unhinted and glyph positions unrounded).
// One per Application (app.shared<TextEngine>()). The installed typefaces
// are looked up on a thread of their own from construction on (reading the
// font configuration takes a while); the first use that needs them waits.
// The text libraries (PangoLibrary) load at the first use that needs them,
// or ahead on a thread once loadLibrariesAhead() is called.
// The font map and its context are made on first use, after that look-up,
// so that Pango finds the configuration read instead of reading it again.
//
// Main-loop thread only.
#pragma once

#include "platform/ui/text/TextMetrics.h"
#include "platform/ui/text/Typefaces.h"

#include <future>
#include <memory>

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoFontMap PangoFontMap;

namespace qzv {

class Application;

class TextEngine {
 public:
  TextEngine();
  explicit TextEngine(Application&) : TextEngine() {}
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  // Starts loading the text libraries on a thread, once: a launch calls it
  // after its first frame, which has no text, so that the first text finds
  // them loaded. (Loaded beside the first frame, their mapping slowed it.)
  void loadLibrariesAhead();

  const Typefaces& typefaces() const;
  // The family a Font stands for: its own, or the default rule's when empty.
  std::string familyOf(const Font& font) const;
  // A new Pango description of `font` at its size in points; the caller
  // frees it. Throws LibraryError as context() does.
  PangoFontDescription* describe(const Font& font) const;
  // The context layouts are made in; 1 unit is 1 point. Throws LibraryError
  // naming the library when the text libraries cannot be loaded.
  PangoContext* context() const;

 private:
  mutable std::future<std::unique_ptr<const Typefaces>> lookup_;
  std::future<void> libraryLoad_;  // joined at destruction; a failure is reported by the next use
  mutable std::unique_ptr<const Typefaces> typefaces_;  // once the look-up is done
  mutable PangoFontMap* fontMap_ = nullptr;
  mutable PangoContext* context_ = nullptr;
};

}  // namespace qzv
