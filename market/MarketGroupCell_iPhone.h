// The market tab's row of recommended groups: data the "group_pop" section
// of the recommendations. After each layout it shows the section's header
// picture ("#groupImage") and, for the first two "group_recos" (left,
// right), each group's first picture, name, description and "members/max";
// a missing second group leaves the right half as the template has it.
// The template's "group", "leftButton" and "rightButton" become "GROUP",
// "LEFTGROUP" and "RIGHTGROUP".
//
// Owned by the market tab's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class MarketGroupCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "MarketGroupCell_iPhone";
  explicit MarketGroupCell_iPhone(Application& app);

 protected:
  void layoutDidFinish() override;
};

}  // namespace qzv
