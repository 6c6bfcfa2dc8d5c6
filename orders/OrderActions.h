// The buttons of an order row: which of "#close", "#delete" and "#payment"
// show, their captions, their places (the right offset in points; none:
// the template's) and the signal a tap raises, by the order's state, the
// viewer's role, a claim ("order_rights" 1) and, for a completed order
// without a claim, the buyer's claim window: ten days from "receipt_date"
// (read "yyyy-MM-dd HH:mm:ss" in the device's zone; an unreadable date is
// outside). The detail row also hides "#delete" when "order_del" is 1 or
// more. A viewer of no known role gets no buttons.
//
// One table for both order rows. Free of state; any thread.
#pragma once

#include "orders/OrderRecord.h"
#include "platform/core/Clock.h"

#include <optional>
#include <string>

namespace qzv {

struct OrderButton {
  bool shown = false;
  std::string caption;
  std::optional<int> right;  // "right:Npx"; nullopt keeps the template's place
  std::string signal;        // raised on a tap; "" raises nothing
};

struct OrderButtons {
  OrderButton close;
  OrderButton remove;
  OrderButton payment;
};

class OrderActions {
 public:
  static constexpr double claimWindowDays = 10.0;

  // The row signals.
  static constexpr const char* DETAILS = "DETAILS";
  static constexpr const char* MARKETDETAIL = "MARKETDETAIL";
  static constexpr const char* PAYMENT = "PAYMENT";
  static constexpr const char* CLOSE = "CLOSE";
  static constexpr const char* DELETES = "DELETES";
  static constexpr const char* SEND = "SEND";
  static constexpr const char* ACCEPT = "ACCEPT";
  static constexpr const char* RIGHTS = "RIGHTS";
  static constexpr const char* RIGHTSDETAIL = "RIGHTSDETAIL";

  // The buttons of `order` for a viewer of `role` at `now`; `detailRow`
  // applies the detail row's deleted mark.
  static OrderButtons of(const Json& order, std::optional<OrderRole> role, TimePoint now, bool detailRow);

  // Whether the buyer of a completed order may still open a claim at `now`.
  static bool insideClaimWindow(const Json& order, TimePoint now);
};

}  // namespace qzv
