// The typefaces installed on this machine, as fontconfig sees them, and the
// client's default typeface rule: text without a font uses the preferred
// typeface when it is installed, else an installed font that covers Chinese.
// Owned by the text engine (one per Application).
//
// Made on any thread (fontconfig is thread-safe); read-only once made.
#pragma once

#include <string>
#include <string_view>

namespace qzv {

class Typefaces {
 public:
  // The typeface a text without a font asks for first.
  static constexpr std::string_view preferredFamily = "方正兰亭纤黑_GBK";

  Typefaces();
  Typefaces(const Typefaces&) = delete;
  Typefaces& operator=(const Typefaces&) = delete;

  // The family of the default typeface rule: preferredFamily when installed,
  // else the best installed family that has Chinese glyphs, else "sans-serif".
  const std::string& defaultFamily() const { return defaultFamily_; }

  // Whether a font of exactly this family is installed.
  static bool isInstalled(std::string_view family);
  // Whether the installed font of `family` (as fontconfig matches it) has a
  // glyph for `codepoint`.
  static bool hasGlyph(std::string_view family, char32_t codepoint);

 private:
  static std::string chineseFamily();

  std::string defaultFamily_;
};

}  // namespace qzv
