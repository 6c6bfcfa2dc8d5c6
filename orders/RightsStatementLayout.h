// The measured sizes of a claim statement's row: the text's height in the
// 13-point system font wrapped at 250 points, the row height (text, header
// and one 70-point band per started group of three photos, at most three
// bands), and the nick's width for the own row.
//
// Free of state; main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/view/Geometry.h"

#include <string>

namespace qzv {

class Application;

class RightsStatementLayout {
 public:
  static constexpr int gridLimit = 9;
  static constexpr Points photoBand = 70;

  static Points textHeight(Application& app, const std::string& text);
  static Points nickWidth(Application& app, const std::string& nick);
  // The row height for `statement` (a RightsStatementRecord).
  static Points rowHeight(Application& app, const Json& statement);
  // `value` as a style length ("31.2px").
  static std::string px(Points value);
};

}  // namespace qzv
