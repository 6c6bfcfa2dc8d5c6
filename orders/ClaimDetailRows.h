// The rows of the claim detail for one claim (a RightsClaimRecord, or null
// before it arrives): the result row (60 points, the claim's
// "rights_result"), the header row (152, the claim), then a row per
// statement in the server's order, as high as RightsStatementLayout
// measures it: ActivistMeDetailCell_iPhone for the signed-in member's own
// statements (the text forms of both member ids equal), else
// ActivistDetailCell_iPhone.
//
// Stateless; main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/view/Geometry.h"

namespace qzv {

class Application;
class ListView;

class ClaimDetailRows {
 public:
  static constexpr Points resultHeight = 60;
  static constexpr Points headerHeight = 152;

  // Sets the items of `list` for `claim`.
  static void fill(Application& app, ListView& list, const Json& claim);
};

}  // namespace qzv
