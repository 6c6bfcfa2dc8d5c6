/*
 * Turns CSS text into selectors and compiled declarations. A style sheet has its comments blanked,
 * is cut into rules at the braces, and hands each head to the selector reader and each body to the
 * declaration reader, which splits at semicolons. Inline text goes straight to the splitting. The
 * small readers throw CssError, and the callers that know the place put the right line on it.
 */
#include "platform/ui/layout/CssParser.h"

#include "platform/ui/layout/StyleProperties.h"
#include "platform/ui/layout/StyleValues.h"

#include <algorithm>
#include <cctype>

namespace qzv {

namespace {

int linesIn(std::string_view text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// The text with comments blanked out (line breaks kept, so lines still count).
std::string withoutComments(std::string_view text, int firstLine) {
  // Blanking keeps the length too, so an offset into the result is the same offset in the source.
  std::string result(text);
  for (std::size_t at = result.find("/*"); at != std::string::npos; at = result.find("/*", at)) {
    std::size_t end = result.find("*/", at + 2);
    if (end == std::string::npos)
      throw CssError(firstLine + linesIn(std::string_view(result).substr(0, at)), "unclosed comment");
    for (std::size_t i = at; i < end + 2; ++i)
      if (result[i] != '\n') result[i] = ' ';
    at = end + 2;
  }
  return result;
}

// Splits declarations at ";" outside quotes and parentheses, keeping each
// piece's offset.
std::vector<std::pair<std::size_t, std::string_view>> pieces(std::string_view text) {
  std::vector<std::pair<std::size_t, std::string_view>> result;
  std::size_t start = 0;
  int depth = 0;
  char quote = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Inside quotes only the same quote character matters, so "a;b" or "(" in a quoted value
    // neither splits nor counts as depth.
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') quote = c;
    else if (c == '(') ++depth;
    else if (c == ')') --depth;
    else if (c == ';' && depth <= 0) {
      result.emplace_back(start, text.substr(start, i - start));
      start = i + 1;
      // A stray ")" takes the depth below zero. Without the reset it would cancel a later "(", and
      // in "a);b:url(x;y)" the ";" inside url() would split the value.
      depth = 0;
    }
  }
  // What follows the last ";" (an unclosed quote or parenthesis included).
  result.emplace_back(start, text.substr(start));
  return result;
}

StyleDeclaration declaration(std::string_view piece, int line) {
  // Only the first colon splits, so a value may hold colons of its own.
  std::size_t colon = piece.find(':');
  if (colon == std::string_view::npos)
    throw CssError(line, "expected \"property: value\" in \"" + StyleValues::trimmed(piece) + "\"");
  std::string property = StyleValues::lower(StyleValues::trimmed(piece.substr(0, colon)));
  std::string value = StyleValues::trimmed(piece.substr(colon + 1));
  if (property.empty()) throw CssError(line, "missing property name before \"" + value + "\"");
  if (value.empty()) throw CssError(line, "missing value for " + property);
  try {
    // Compiling here makes a bad value fail while its line is still known. compile() is not told
    // the line, so its error is thrown again below with it.
    StyleProperties::Change apply = StyleProperties::compile(property, value);
    return {property, value, line, std::move(apply)};
  } catch (const CssError& error) {
    throw CssError(line, error.what());
  }
}

bool isNameChar(char c) {
  // Bytes from 0x80 up are parts of UTF-8 characters, so names need not be ASCII. The cast is
  // needed because isalnum is undefined for negative values.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

CssSelector selector(std::string_view text) {
  std::string trimmed = StyleValues::trimmed(text);
  if (trimmed.empty()) throw CssError(0, "empty selector");
  CssSelector result;
  std::size_t i = 0;
  // Reads a name at i and moves i past it. An empty name is refused, so "#" or "." alone fails.
  auto name = [&]() {
    std::size_t start = i;
    while (i < trimmed.size() && isNameChar(trimmed[i])) ++i;
    if (i == start) throw CssError(0, "unsupported selector \"" + trimmed + "\"");
    return trimmed.substr(start, i - start);
  };
  // An element name can stand only at the start. Each later part must open with "#" or ".", so
  // "view label" fails at the space.
  if (isNameChar(trimmed[0])) result.element = name();
  while (i < trimmed.size()) {
    char c = trimmed[i++];
    if (c == '#') {
      if (!result.id.empty()) throw CssError(0, "two ids in selector \"" + trimmed + "\"");
      result.id = name();
    } else if (c == '.') {
      result.classes.push_back(name());
    } else {
      throw CssError(0, "unsupported selector \"" + trimmed + "\"");
    }
  }
  return result;
}

}  // namespace

int CssSelector::specificity() const {
  // "label.title" gives 11 and "#commit" 100.
  return (id.empty() ? 0 : 100) + 10 * static_cast<int>(classes.size()) + (element.empty() ? 0 : 1);
}

bool CssSelector::matches(std::string_view element, std::string_view id, const std::vector<std::string>& classes) const {
  if (!this->element.empty() && this->element != element) return false;
  if (!this->id.empty() && this->id != id) return false;
  // Every class of the selector must be present; further classes on the element do not matter.
  for (const auto& wanted : this->classes)
    if (std::find(classes.begin(), classes.end(), wanted) == classes.end()) return false;
  return true;
}

StyleDeclarations CssParser::parseDeclarations(std::string_view raw, int firstLine) {
  std::string text = withoutComments(raw, firstLine);
  StyleDeclarations result;
  for (auto [offset, piece] : pieces(text)) {
    if (StyleValues::trimmed(piece).empty()) continue;
    std::size_t lead = piece.find_first_not_of(" \t\r\n");
    // Counted up to the first visible character, because a piece starts right after the previous
    // ";", which is often on the line before.
    int line = firstLine + linesIn(std::string_view(text).substr(0, offset + lead));
    result.push_back(declaration(piece, line));
  }
  return result;
}

StyleDeclarations CssParser::parseInline(std::string_view text, bool* complete) {
  if (complete) *complete = true;
  StyleDeclarations result;
  for (auto [offset, piece] : pieces(text)) {
    if (StyleValues::trimmed(piece).empty()) continue;
    // Caught piece by piece, so one bad declaration does not lose those after it.
    try {
      result.push_back(declaration(piece, 1));
    } catch (const CssError&) {
      if (complete) *complete = false;
    }
  }
  return result;
}

std::vector<CssSelector> CssParser::parseSelectors(std::string_view text) {
  std::vector<CssSelector> result;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    // A trailing or doubled comma yields an empty piece, which selector() refuses.
    result.push_back(selector(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return result;
}

std::vector<CssRule> CssParser::parseStyleSheet(std::string_view raw, int firstLine) {
  std::string text = withoutComments(raw, firstLine);
  std::vector<CssRule> rules;
  std::size_t at = 0;
  auto lineAt = [&](std::size_t offset) { return firstLine + linesIn(std::string_view(text).substr(0, offset)); };
  while (true) {
    std::size_t open = text.find('{', at);
    std::string head = StyleValues::trimmed(std::string_view(text).substr(at, open == std::string::npos ? std::string::npos : open - at));
    if (open == std::string::npos) {
      if (!head.empty()) throw CssError(lineAt(text.find_first_not_of(" \t\r\n", at)), "expected \"{\" after \"" + head + "\"");
      break;
    }
    std::size_t headStart = text.find_first_not_of(" \t\r\n", at);
    // The rule's line is where its selector starts, even when the brace stands on a later line.
    int line = lineAt(headStart == std::string::npos ? open : std::min(headStart, open));
    if (head.empty()) throw CssError(line, "missing selector before \"{\"");
    std::size_t close = text.find('}', open + 1);
    if (close == std::string::npos) throw CssError(line, "unclosed rule \"" + head + "\"");
    // When there is no further "{", nested is npos, which is greater than any close, so the test
    // passes over it. Blocks within blocks, such as "@media" ones, are refused here.
    if (std::size_t nested = text.find('{', open + 1); nested < close) throw CssError(lineAt(nested), "unexpected \"{\"");
    CssRule rule;
    rule.line = line;
    try {
      rule.selectors = parseSelectors(head);
    } catch (const CssError& error) {
      throw CssError(line, error.what());
    }
    // The body begins right after the brace, so its first line is the brace's line.
    rule.declarations = parseDeclarations(std::string_view(text).substr(open + 1, close - open - 1), lineAt(open));
    rules.push_back(std::move(rule));
    at = close + 1;
  }
  return rules;
}

}  // namespace qzv
