// Fuzzes the CSS reader of the layout templates and inline styles: the
// input as a style sheet, as declarations, as an inline style and as a
// selector list, each declaration read applied to a label, and the input
// through each value reader. Refusals (CssError) are the reader's answer;
// anything else that escapes, or any memory fault, is a finding.
#include "platform/ui/layout/CssParser.h"
#include "platform/ui/layout/StyleValues.h"
#include "platform/ui/view/Label.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qzv {
namespace {

void applyAll(const StyleDeclarations& declarations) {
  auto label = View::make<Label>();
  applyStyle(declarations, *label);
}

void readValues(std::string_view text) {
  (void)StyleValues::length(text);
  (void)StyleValues::color(text);
  (void)StyleValues::image(text);
  (void)StyleValues::flag(text);
  (void)StyleValues::number(text);
  (void)StyleValues::integer(text);
  (void)StyleValues::unquoted(text);
  (void)StyleValues::words(text);
}

}  // namespace
}  // namespace qzv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qzv;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const CssRule& rule : CssParser::parseStyleSheet(text)) applyAll(rule.declarations);
  } catch (const CssError&) {
  }
  try {
    applyAll(CssParser::parseDeclarations(text));
  } catch (const CssError&) {
  }
  applyAll(CssParser::parseInline(text));
  try {
    (void)CssParser::parseSelectors(text);
  } catch (const CssError&) {
  }
  readValues(text);
  return 0;
}
