// The order detail's row: its buttons and taps follow the order's own role,
// and an order the server marks deleted ("order_del") offers no delete (see
// OrderRowCell).
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "orders/OrderRowCell.h"

namespace qzv {

class OrderDetailBottom_Cell : public OrderRowCell {
 public:
  static constexpr std::string_view declaredClass = "OrderDetailBottom_Cell";
  explicit OrderDetailBottom_Cell(Application& app);
};

}  // namespace qzv
