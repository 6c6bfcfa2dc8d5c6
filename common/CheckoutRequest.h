// What opens the checkout: the product, how many, the order and what the
// buyer chose, and where the checkout returns once paid. Order placing opens
// it returning to the market (and only then offers the order list from its
// bar); the order list and an order's detail open it with forOrder().
// Plain value.
#pragma once

#include "platform/core/Json.h"

#include <string>

namespace qzv {

struct CheckoutRequest {
  // Where the checkout returns once paid: the lowest order list of its
  // stack, a new order list (from the market), or nowhere.
  enum class ReturnTo { order, market, stay };

  // Paying an existing order again: {"product", "product_num" (number or
  // text), "order_num"} of an order record, returning to the order list.
  static CheckoutRequest forOrder(const Json& order) {
    CheckoutRequest request;
    if (const Json* product = member(order, "product")) request.marketData = *product;
    request.number = static_cast<int>(intAt(order, "product_num").value_or(0));
    request.orderNum = textAt(order, "order_num");
    return request;
  }

  Json marketData;        // the product record; prices stay decimal text
  int number = 1;         // how many
  std::string orderNum;   // the order's "order_num"
  Json extraData;         // the chosen price option, or null
  std::string msg;        // the buyer's message
  Json payWayArray;       // the pay ways the order detail fetched, or null
  ReturnTo returnTo = ReturnTo::order;
};

}  // namespace qzv
