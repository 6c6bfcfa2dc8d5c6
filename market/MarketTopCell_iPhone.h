// The product page's name, description and price row: data {"product_name",
// "product_detail", "product_price"} shown in "#productTitle",
// "#productDetail" and "#productPrice" ("￥" and the price as sent).
//
// Owned by the product page's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class MarketTopCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "MarketTopCell_iPhone";
  explicit MarketTopCell_iPhone(Application& app) : TemplateCell(app) { declareClass(declaredClass); }

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
