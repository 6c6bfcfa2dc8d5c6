// One product of a seller's product list: data a ProductRecord, showing its
// first "thum_img" picture in "#marketimage" (the placeholder without one),
// "#names", "#price" ("￥" and the price as sent) and "#tips" ("98%好评（12人）":
// the good-review rate as a whole percentage and the review count). A tap
// raises "TAPPED".
//
// Owned by the product list's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class MarketListDetailCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "MarketListDetailCell_iPhone";
  explicit MarketListDetailCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
