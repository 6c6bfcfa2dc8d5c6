/*
 * Sends the order requests and keeps what their replies bring for the screens to read. The
 * constructor ties a keeper to each operation whose data is kept; the sending methods only choose
 * an operation and pack its input as "orderNum" or "dict", the names OrderController's table
 * reads. Kept values are shared by all requesters, so a later reply replaces what an earlier one
 * left.
 */
#include "orders/OrderModel.h"

#include "orders/OrderController.h"
#include "platform/api/ApiReply.h"

namespace qzv {

using O = OrderController;

// The hook clears the loaded flag at sign-out, so the order list asks afresh instead of trusting
// the previous member's search.
OrderModel::OrderModel(Application& app) : ScreenModel(app), signOut_(SignOutHooks::clearsLoaded(app, *this)) {
  // Called for its effect alone: the controller that describes these operations has to exist
  // before a message is sent.
  app.shared<OrderController>();
  // All three names store into one member, so whichever of them answered last decides the
  // configuration that is read.
  for (OperationName name : {O::getAlipayConfig, O::getAlipayDetailConfig, O::getAlipayOrderConfig})
    keep(name, [this](const ApiReply& reply) { alipayConfig_ = reply.value("alipayConfig"); });
  for (OperationName name : {O::getPayWay, O::getPayDetailWay, O::getPayOrderWay})
    keep(name, [this](const ApiReply& reply) { payWayArray_ = reply.list("payWayArray"); });
  keep(O::addOrderItem, [this](const ApiReply& reply) { orderNum_ = reply.text("order_num"); });
  keep(O::searchOrder, [this](const ApiReply& reply) {
    // Replaces the array instead of adding to it: after page 2 at 20 a page it holds orders 21 to
    // 40. Joining pages is left to the requester's pager.
    orderArray_ = reply.list("orderArray");
    page_ = reply.value("page");
    // Set by any kept search reply, whoever asked; OrderBoard_iPhone then skips its request on
    // appearing.
    setLoaded(true);
  });
  keep(O::getOrderDetail, [this](const ApiReply& reply) { order_ = reply.value("order"); });
  keep(O::getLogistics, [this](const ApiReply& reply) { logisticsArray_ = reply.list("logisticsArray"); });
}

ApiMessagePtr OrderModel::sendOrderNum(const OperationName& operation, const std::string& orderNum,
                                       ApiResponder* requester) {
  return send(operation, requester, {{"orderNum", orderNum}});
}

// The record passes unchanged, so its keys must be those the operation's row in OrderController
// looks up.
ApiMessagePtr OrderModel::sendDict(const OperationName& operation, const Json& dict, ApiResponder* requester) {
  return send(operation, requester, {{"dict", dict}});
}

ApiMessagePtr OrderModel::getAlipayConfig(ApiResponder* requester) { return send(O::getAlipayConfig, requester); }
ApiMessagePtr OrderModel::getAlipayDetailConfig(ApiResponder* requester) {
  return send(O::getAlipayDetailConfig, requester);
}
ApiMessagePtr OrderModel::getAlipayOrderConfig(ApiResponder* requester) {
  return send(O::getAlipayOrderConfig, requester);
}
ApiMessagePtr OrderModel::getPayWay(ApiResponder* requester) { return send(O::getPayWay, requester); }
ApiMessagePtr OrderModel::getPayDetailWay(ApiResponder* requester) { return send(O::getPayDetailWay, requester); }
ApiMessagePtr OrderModel::getPayOrderWay(ApiResponder* requester) { return send(O::getPayOrderWay, requester); }
ApiMessagePtr OrderModel::getLogistics(ApiResponder* requester) { return send(O::getLogistics, requester); }

ApiMessagePtr OrderModel::pay(const std::string& orderNum, ApiResponder* requester) {
  return sendOrderNum(O::pay, orderNum, requester);
}
// No keeper follows a deletion: the kept orders and the loaded flag stay as they were, and the
// caller must clear the flag or edit its own rows. The same goes for closing and shipping.
ApiMessagePtr OrderModel::deleteOrder(const std::string& orderNum, ApiResponder* requester) {
  return sendOrderNum(O::deleteOrder, orderNum, requester);
}
ApiMessagePtr OrderModel::getOrderDetail(const std::string& orderNum, ApiResponder* requester) {
  return sendOrderNum(O::getOrderDetail, orderNum, requester);
}
ApiMessagePtr OrderModel::sendVirMarket(const std::string& orderNum, ApiResponder* requester) {
  return sendOrderNum(O::sendVirMarket, orderNum, requester);
}
ApiMessagePtr OrderModel::acceptMarket(const std::string& orderNum, ApiResponder* requester) {
  return sendOrderNum(O::acceptMarket, orderNum, requester);
}
ApiMessagePtr OrderModel::closeOrder(const std::string& orderNum, ApiResponder* requester) {
  return sendOrderNum(O::closeOrder, orderNum, requester);
}

// The record needs no buyer id, which the controller adds; product and seller are looked up inside
// its "marketData".
ApiMessagePtr OrderModel::addOrderItem(const Json& order, ApiResponder* requester) {
  return sendDict(O::addOrderItem, order, requester);
}
ApiMessagePtr OrderModel::searchOrder(const Json& query, ApiResponder* requester) {
  return sendDict(O::searchOrder, query, requester);
}
// The order number goes under "orderNum" in this record, but under "order_num" in the one for
// addEval().
ApiMessagePtr OrderModel::sendMarket(const Json& shipment, ApiResponder* requester) {
  return sendDict(O::sendMarket, shipment, requester);
}
ApiMessagePtr OrderModel::addEval(const Json& review, ApiResponder* requester) {
  return sendDict(O::addEval, review, requester);
}

}  // namespace qzv
