// The signed-in member's own statement in a claim: the row of
// ActivistDetailCell_iPhone mirrored, laid out from measured sizes. With W
// the nick's width and H the text's height (RightsStatementLayout): the
// nick is W wide, the gender badge and age stand W + 20 from the right
// edge and the gender mark W + 22, the text is H high and the photo grid
// ("#photoMeList") starts H + 45 from the top.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "orders/ActivistDetailCell_iPhone.h"

namespace qzv {

class ActivistMeDetailCell_iPhone : public ActivistDetailCell_iPhone {
 public:
  static constexpr std::string_view declaredClass = "ActivistMeDetailCell_iPhone";
  explicit ActivistMeDetailCell_iPhone(Application& app);

 protected:
  void place(const Json& statement) override;
};

}  // namespace qzv
