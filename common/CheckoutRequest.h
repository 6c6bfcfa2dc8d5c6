// What opens the checkout: the product, how many, the order and what the
// buyer chose, and where the checkout returns once paid. Plain value.
#pragma once

#include "platform/core/Json.h"

#include <string>

namespace qzv {

struct CheckoutRequest {
  // Where the checkout returns once paid: the order list or the market.
  enum class ReturnTo { order, market };

  Json marketData;        // the product record; prices stay decimal text
  int number = 1;         // how many
  std::string orderNum;   // the order's "order_num"
  Json extraData;         // the chosen price option, or null
  std::string msg;        // the buyer's message
  Json payWayArray;       // the pay ways the order detail fetched, or null
  ReturnTo returnTo = ReturnTo::order;
};

}  // namespace qzv
