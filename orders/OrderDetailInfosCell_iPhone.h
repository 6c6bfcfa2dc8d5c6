// One entry of an order's exchange log in the order detail: "#orderinfo"
// its "ex_detail", "#orderdate" its "ex_date" as sent. Data that is no
// object leaves the row untouched.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class OrderDetailInfosCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "OrderDetailInfosCell_iPhone";
  explicit OrderDetailInfosCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
