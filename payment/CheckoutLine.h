// What the checkout charges for a CheckoutRequest: the unit price, the
// option (the request's, or, when an order is paid again, the first entry
// of its product's "product_extras"; a null option is none) and the exact
// total, (unit price + option price) × quantity in cents. A price the reply
// gave in a form that cannot be read, or a total past the 64-bit range,
// leaves no total: the checkout refuses to charge it.
//
// A plain value; any thread.
#pragma once

#include "common/CheckoutRequest.h"
#include "platform/core/Money.h"

namespace qzv {

struct CheckoutLine {
  explicit CheckoutLine(const CheckoutRequest& request);

  Money unitPrice;
  Json option;  // null when there is none
  Money optionPrice;
  int number = 0;
  bool pricesRead = true;

  bool hasOption() const { return option.is_object(); }
  std::optional<Money> total() const;
};

}  // namespace qzv
