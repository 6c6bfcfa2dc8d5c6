// The market tab's row of recommended members: data the "user_pop" section
// of the recommendations. On new data it shows the section's header picture
// ("#userImage") and, for the first two "user_recos" (left, right), each
// member's avatar, gender picture and background ("man_1.png" for gender 1,
// else "woman_1.png"; for the right member only when it has a gender),
// nickname, age and signature; a missing second member leaves the right
// half as the template has it. The template's "leftUserButton" and
// "rightUserButton" become "LEFTUSER" and "RIGHTUSER".
//
// Owned by the market tab's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class MarketUserExtCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "MarketUserExtCell_iPhone";
  explicit MarketUserExtCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
