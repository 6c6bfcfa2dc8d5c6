// The order list's row: its buttons and taps follow the tab's role (see
// OrderRowCell).
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "orders/OrderRowCell.h"

namespace qzv {

class OrderBottomCell_iPhone : public OrderRowCell {
 public:
  static constexpr std::string_view declaredClass = "OrderBottomCell_iPhone";
  explicit OrderBottomCell_iPhone(Application& app);
};

}  // namespace qzv
