// The consignee row of the order detail: data the order's "order_con";
// "#people" "收货人姓名：%@", "#phone" "收货人电话：%@", "#addr"
// "收货人地址：%@,%@" with the area names and the street. Data that is no
// object leaves the row untouched.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/view/Geometry.h"

namespace qzv {

class TextMetrics;

class OrderDetailAddrCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "OrderDetailAddrCell_iPhone";
  static constexpr Points oneLineHeight = 160;
  static constexpr Points twoLineHeight = 180;

  explicit OrderDetailAddrCell_iPhone(Application& app);

  // "收货人地址：%@,%@" of a consignee.
  static std::string addressLine(const Json& consignee);
  // The row's height: 0 without a consignee; 160, or 180 when the address
  // line needs more than 17 points in the 14-point font at 300 points wide.
  static Points heightFor(const Json& consignee, const TextMetrics& metrics);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
