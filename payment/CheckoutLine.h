// What the checkout charges for a CheckoutRequest: the unit price, the
// option (the request's, or, when an order is paid again, the first entry
// of its product's "product_extras"; a null option is none) and the exact
// total, (unit price + option price) × quantity in cents.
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

  bool hasOption() const { return option.is_object(); }
  Money total() const { return (unitPrice + optionPrice) * number; }
};

}  // namespace qzv
