// The order area of the server API: placing an order, the bought and sold
// order lists, one order's detail, deleting, closing, shipping, the review
// that confirms receipt, the wallet payment, the logistics companies and the
// payment set-up of the checkout (pay ways and the payment configuration,
// each under three names). Each operation is one row over the shared
// request mechanism of ApiController, every one with a 300 s time-out.
//
// Values read while a message is sending: the inputs "dict" or "orderNum"
// and the stored member's id (CurrentUserStore). The payment configuration
// carries the merchant's private key: its replies never reach the log, in
// any state.
//
// One per Application (app.shared<OrderController>()), made at launch.
// Main-loop thread only.
#pragma once

#include "platform/api/ApiController.h"

#include <string_view>

namespace qzv {

class OrderController : public ApiController {
 public:
  static constexpr std::string_view className = "OrderController";

  explicit OrderController(Application& app);

  // The payment set-up: one request under three names each.
  static constexpr OperationName getAlipayConfig{className, "getAlipayConfig"};
  static constexpr OperationName getAlipayDetailConfig{className, "getAlipayDetailConfig"};
  static constexpr OperationName getAlipayOrderConfig{className, "getAlipayOrderConfig"};
  static constexpr OperationName getPayWay{className, "getPayWay"};
  static constexpr OperationName getPayDetailWay{className, "getPayDetailWay"};
  static constexpr OperationName getPayOrderWay{className, "getPayOrderWay"};
  // Orders.
  static constexpr OperationName pay{className, "pay"};
  static constexpr OperationName addOrderItem{className, "addOrderItem"};
  static constexpr OperationName searchOrder{className, "searchOrder"};
  static constexpr OperationName deleteOrder{className, "deleteOrder"};
  static constexpr OperationName getOrderDetail{className, "getOrderDetail"};
  static constexpr OperationName getLogistics{className, "getLogistics"};
  static constexpr OperationName sendMarket{className, "sendMarket"};
  static constexpr OperationName sendVirMarket{className, "sendVirMarket"};
  static constexpr OperationName acceptMarket{className, "acceptMarket"};
  static constexpr OperationName closeOrder{className, "closeOrder"};
  static constexpr OperationName addEval{className, "addEval"};
};

}  // namespace qzv
