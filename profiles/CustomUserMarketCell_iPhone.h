// The products strip of another member's page: "#count" with the number of
// the member's products (`max_num`), up to two product rows
// (CustomUserMarketDetailCell_iPhone) and the "more" element "#marketMore",
// shown when there is a product, whose "marketMore" raises "MARKETALL". A
// tapped product is handed over in "productDetail", then "MARKETDETAIL" is
// raised. Data: the `product_total` part {max_num, products}.
//
// Owned by its page's list. Main-loop thread only.
#pragma once

#include "profiles/RecordStripCell.h"

namespace qzv {

class CustomUserMarketCell_iPhone : public RecordStripCell {
 public:
  static constexpr std::string_view declaredClass = "CustomUserMarketCell_iPhone";
  static constexpr std::string_view MARKETALL = "MARKETALL";
  static constexpr std::string_view MARKETDETAIL = "MARKETDETAIL";

  explicit CustomUserMarketCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
