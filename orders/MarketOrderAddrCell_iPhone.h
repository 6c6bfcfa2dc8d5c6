// A row of the order's address picker (AddressCell), tappable as a whole:
// a tap raises "TAPPED" with the row as source cell.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "orders/AddressCell.h"

namespace qzv {

class MarketOrderAddrCell_iPhone : public AddressCell {
 public:
  static constexpr std::string_view declaredClass = "MarketOrderAddrCell_iPhone";
  explicit MarketOrderAddrCell_iPhone(Application& app);
};

}  // namespace qzv
