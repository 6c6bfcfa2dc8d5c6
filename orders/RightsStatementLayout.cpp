/*
 * Works out the sizes of a statement's row from its text, nick and photo count, with one font and
 * one wrap width shared by all measuring so that text height and row height agree.
 */
#include "orders/RightsStatementLayout.h"

#include "orders/RightsClaimRecord.h"
#include "platform/ui/text/TextMetrics.h"
#include "platform/ui/tips/TextMeasure.h"

#include <charconv>
#include <cmath>

namespace qzv {

namespace {

constexpr double wrapWidth = 250;
const Font statementFont{.family = "", .size = 13, .bold = false};

}  // namespace

Points RightsStatementLayout::textHeight(Application& app, const std::string& text) {
  return TextMeasure::of(app).sizeOf(text, statementFont, wrapWidth).height;
}

Points RightsStatementLayout::nickWidth(Application& app, const std::string& nick) {
  return TextMeasure::of(app).sizeOf(nick, statementFont, wrapWidth).width;
}

Points RightsStatementLayout::rowHeight(Application& app, const Json& statement) {
  const RightsStatementRecord record(statement);
  const Points base = std::floor(textHeight(app, record.text())) + 25 + 40;
  const auto photos = static_cast<long>(record.photos().size());
  // Rounds up to whole groups of three: 0 photos give 0 bands, 4 give (4 + 2) / 3 = 2, and 12 give
  // 4, cut to 3.
  const long bands = std::min<long>((photos + 2) / 3, 3);
  return base + photoBand * static_cast<Points>(bands);
}

std::string RightsStatementLayout::px(Points value) {
  char text[32];
  // to_chars writes no terminating zero, so the string is bounded by the returned end.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end) + "px";
}

}  // namespace qzv
