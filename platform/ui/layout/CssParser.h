// The one CSS reader of the client, for the <style> blocks and style
// attributes of layout templates and for the inline styles that code sets
// through ViewQuery ("bottom:50px", "color: #c55cef;", "text:已售罄").
// Declarations are "property: value" pairs split by ";", with or without
// spaces, a trailing ";" or a "px"; comments are /* */. A style sheet holds
// rules "selectors { declarations }" where a selector is one compound of
// an element name, "#id" and ".class" parts ("label.title", "#commit");
// selectors are separated by ",".
//
// Stateless; any thread.
#pragma once

#include "platform/ui/layout/StyleDeclaration.h"
#include "platform/ui/layout/TemplateError.h"

#include <string>
#include <string_view>
#include <vector>

namespace qzv {

struct CssSelector {
  std::string element;  // empty: any
  std::string id;       // empty: any
  std::vector<std::string> classes;

  // id 100, each class 10, element 1: the higher wins, then the later rule.
  int specificity() const;
  bool matches(std::string_view element, std::string_view id, const std::vector<std::string>& classes) const;
};

struct CssRule {
  std::vector<CssSelector> selectors;
  StyleDeclarations declarations;
  int line = 0;
};

class CssParser {
 public:
  // Reads declarations whose first line is `firstLine`. Throws CssError
  // with the line of the first bad declaration.
  static StyleDeclarations parseDeclarations(std::string_view text, int firstLine = 1);
  // The lenient form for inline styles set by code: bad declarations are
  // skipped; `complete` (when given) tells whether none was.
  static StyleDeclarations parseInline(std::string_view text, bool* complete = nullptr);
  // Reads a style sheet. Throws CssError with the line of the first fault.
  static std::vector<CssRule> parseStyleSheet(std::string_view text, int firstLine = 1);
  // Reads one selector list ("#a, label.b"). Throws CssError (line 0).
  static std::vector<CssSelector> parseSelectors(std::string_view text);
};

}  // namespace qzv
