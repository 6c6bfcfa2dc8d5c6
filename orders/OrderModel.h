// The shared order model: sends every order message for the boards that
// observe it (order placing, the order screens, the checkout and top-up
// boards of payment) and keeps the parts of each succeeded reply. A reply,
// refused or not, sets each part its operation keeps, emptying a part whose
// key it lacks; a failed or cancelled message keeps nothing. msgInfo() and
// result() are those of the last succeeded reply (ScreenModel). A succeeded
// order search also sets loaded(), which the sign-out clears.
//
// alipayConfig() carries the merchant's private key: it lives in this
// object's memory only, never logged, archived or written.
//
// Each operation sends one OrderController message for `requester` (the
// board that asks; the model when null) and returns it. A board leaving the
// model cancels only the messages sent for it.
//
// One per Application (app.shared<OrderModel>()). Main-loop thread only.
#pragma once

#include "common/SignOutHooks.h"
#include "platform/api/ScreenModel.h"
#include "platform/core/Json.h"

#include <string>

namespace qzv {

class OrderModel : public ScreenModel {
 public:
  explicit OrderModel(Application& app);

  // The payment set-up; the three names of each differ only by who acts on them.
  ApiMessagePtr getAlipayConfig(ApiResponder* requester = nullptr);
  ApiMessagePtr getAlipayDetailConfig(ApiResponder* requester = nullptr);
  ApiMessagePtr getAlipayOrderConfig(ApiResponder* requester = nullptr);
  ApiMessagePtr getPayWay(ApiResponder* requester = nullptr);
  ApiMessagePtr getPayDetailWay(ApiResponder* requester = nullptr);
  ApiMessagePtr getPayOrderWay(ApiResponder* requester = nullptr);
  // Pays the order from the wallet balance.
  ApiMessagePtr pay(const std::string& orderNum, ApiResponder* requester = nullptr);
  // Places an order: {"marketData": product, "number", "buyer_msg" (trimmed),
  // "addrId" (absent for virtual goods), "extraData" (absent without option)}.
  ApiMessagePtr addOrderItem(const Json& order, ApiResponder* requester = nullptr);
  // One page {"state": role, "page_no", "page_size", optional filters
  // "order_num", "name", "sid", "buyer_nick", "seller_nick"}.
  ApiMessagePtr searchOrder(const Json& query, ApiResponder* requester = nullptr);
  ApiMessagePtr deleteOrder(const std::string& orderNum, ApiResponder* requester = nullptr);
  ApiMessagePtr getOrderDetail(const std::string& orderNum, ApiResponder* requester = nullptr);
  ApiMessagePtr getLogistics(ApiResponder* requester = nullptr);
  // Ships by carrier: {"orderNum", "logisId", "logisNum"}.
  ApiMessagePtr sendMarket(const Json& shipment, ApiResponder* requester = nullptr);
  // Ships virtual goods: the order number alone.
  ApiMessagePtr sendVirMarket(const std::string& orderNum, ApiResponder* requester = nullptr);
  ApiMessagePtr acceptMarket(const std::string& orderNum, ApiResponder* requester = nullptr);
  ApiMessagePtr closeOrder(const std::string& orderNum, ApiResponder* requester = nullptr);
  // The review that confirms receipt: {"order_num", "score", "content"}.
  ApiMessagePtr addEval(const Json& review, ApiResponder* requester = nullptr);

  // "order_num" of the last order-add reply ("" when it had none).
  const std::string& orderNum() const { return orderNum_; }
  // "orderArray" and "page" of the last order search.
  const Json& orderArray() const { return orderArray_; }
  const Json& page() const { return page_; }
  // "order" of the last order detail.
  const Json& order() const { return order_; }
  const Json& logisticsArray() const { return logisticsArray_; }
  const Json& payWayArray() const { return payWayArray_; }
  const Json& alipayConfig() const { return alipayConfig_; }

 private:
  ApiMessagePtr sendOrderNum(const OperationName& operation, const std::string& orderNum, ApiResponder* requester);
  ApiMessagePtr sendDict(const OperationName& operation, const Json& dict, ApiResponder* requester);

  SignOutHooks::Registration signOut_;
  std::string orderNum_;
  Json orderArray_ = Json::array();
  Json page_;
  Json order_;
  Json logisticsArray_ = Json::array();
  Json payWayArray_ = Json::array();
  Json alipayConfig_;
};

}  // namespace qzv
