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
  static constexpr ServerOperation getAlipayConfig{className, "getAlipayConfig", ApiVerb::get, "qzv.alipay.item.get"};
  static constexpr ServerOperation getAlipayDetailConfig{className, "getAlipayDetailConfig", ApiVerb::get, "qzv.alipay.item.get"};
  static constexpr ServerOperation getAlipayOrderConfig{className, "getAlipayOrderConfig", ApiVerb::get, "qzv.alipay.item.get"};
  static constexpr ServerOperation getPayWay{className, "getPayWay", ApiVerb::get, "qzv.payway.item.get"};
  static constexpr ServerOperation getPayDetailWay{className, "getPayDetailWay", ApiVerb::get, "qzv.payway.item.get"};
  static constexpr ServerOperation getPayOrderWay{className, "getPayOrderWay", ApiVerb::get, "qzv.payway.item.get"};
  // Orders.
  static constexpr ServerOperation pay{className, "pay", ApiVerb::post, "qzv.order.item.pay"};
  static constexpr ServerOperation addOrderItem{className, "addOrderItem", ApiVerb::post, "qzv.order.item.add"};
  static constexpr ServerOperation searchOrder{className, "searchOrder", ApiVerb::get, "qzv.order.item.search"};
  static constexpr ServerOperation deleteOrder{className, "deleteOrder", ApiVerb::post, "qzv.order.item.del"};
  static constexpr ServerOperation getOrderDetail{className, "getOrderDetail", ApiVerb::get, "qzv.order.item.get"};
  static constexpr ServerOperation getLogistics{className, "getLogistics", ApiVerb::get, "qzv.logistics.item.get"};
  static constexpr ServerOperation sendMarket{className, "sendMarket", ApiVerb::post, "qzv.order.ship.add"};
  static constexpr ServerOperation sendVirMarket{className, "sendVirMarket", ApiVerb::post, "qzv.order.ship.add"};
  static constexpr ServerOperation acceptMarket{className, "acceptMarket", ApiVerb::post, "qzv.order.item.confirm"};
  static constexpr ServerOperation closeOrder{className, "closeOrder", ApiVerb::post, "qzv.order.item.close"};
  static constexpr ServerOperation addEval{className, "addEval", ApiVerb::post, "qzv.confirm.eval.add"};
};

}  // namespace qzv
