// One product row of a member's products strip: the first picture's
// "thum_img" in "#productImage", the name in "#productName" and the price
// "￥12.50" (exact) in "#price". A product without pictures shows its name
// and price and no picture; a placeholder product ("product_id" 9999999)
// shows only its name. Tappable; a tap raises "TAPPED". Data: a product record.
//
// Owned by its strip's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class CustomUserMarketDetailCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "CustomUserMarketDetailCell_iPhone";
  static constexpr std::string_view placeholderId = "9999999";

  explicit CustomUserMarketDetailCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
