// The logistics row of the order detail: data the order's "order_ship";
// "#ordertype" the carrier's "logis_name", "#ordernumber" "物流单号：%@" with
// "ship_num". Tappable: a tap raises "TAPPED" (the tracking page). Data
// that is no object leaves the row untouched.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class OrderDetailInfoCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "OrderDetailInfoCell_iPhone";
  explicit OrderDetailInfoCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
