// The seller's row of the product page (and the other party's row of an
// order): data a UserRecord, showing "#nick", "#birth" (age), "#userSign",
// "#sexImg" (the gender picture), "#sexBg" ("man_1.png" for gender 1, else
// "woman_1.png") and "#userImg" (the first photo; the placeholder without
// one). Absent or null data changes nothing. A tap raises "USERTAB"; the
// template's "userDetail" becomes "USERDETAIL".
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class MarketUserCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "MarketUserCell_iPhone";
  explicit MarketUserCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
  void tapped(Point location) override;
};

}  // namespace qzv
