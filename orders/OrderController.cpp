#include "orders/OrderController.h"

#include "accounts/MemberParams.h"
#include "platform/api/ApiMessage.h"
#include "platform/api/BusinessParams.h"

#include <vector>

namespace qzv {

namespace {

constexpr auto orderTimeout = seconds(300);
using O = OrderController;
using Op = ApiOperation;

// A member of the record at `path` inside the input "dict", or nothing.
ParamSource fromDictPath(std::string key, std::vector<std::string> path) {
  return {std::move(key), [path = std::move(path)](const ApiMessage& message) -> std::optional<Json> {
            const Json* value = message.input("dict");
            for (const auto& step : path) {
              if (!value) return std::nullopt;
              value = member(*value, step);
            }
            if (!value) return std::nullopt;
            return *value;
          }};
}

// The buyer's message, only when it is not empty.
ParamSource nonEmptyMessage() {
  return {"buyer_msg", [](const ApiMessage& message) -> std::optional<Json> {
            const Json* text = message.dictValue("buyer_msg");
            if (!text || asText(*text).empty()) return std::nullopt;
            return *text;
          }};
}

std::vector<ApiOperation> orderRows(Application& app) {
  auto ownId = [&app](const char* key) { return fromOwnId(app, key); };
  const ParamSource orderNum = fromInput("order_num", "orderNum");
  auto paymentSetup = [](OperationName name, const char* method) { return Op::get(name, method).unlogged(); };

  std::vector<ApiOperation> rows;
  for (OperationName name : {O::getAlipayConfig, O::getAlipayDetailConfig, O::getAlipayOrderConfig})
    rows.push_back(paymentSetup(name, "qzv.alipay.item.get"));
  for (OperationName name : {O::getPayWay, O::getPayDetailWay, O::getPayOrderWay})
    rows.push_back(Op::get(name, "qzv.payway.item.get"));
  rows.push_back(Op::post(O::pay, "qzv.order.item.pay", {ownId("buyer_id"), orderNum}));
  rows.push_back(Op::post(O::addOrderItem, "qzv.order.item.add",
                          {ownId("buyer_id"), fromDictPath("seller_id", {"marketData", "user", "user_id"}),
                           fromDictPath("pid", {"marketData", "product_id"}), fromDict("num", "number"),
                           fromDictPath("eid", {"extraData", "extra_id"}), fromDict("aid", "addrId"),
                           nonEmptyMessage()}));
  rows.push_back(Op::get(O::searchOrder, "qzv.order.item.search",
                         {ownId("uid"), fromDict("order_num", "order_num"), fromDict("name", "name"),
                          fromDict("sid", "sid"), fromDict("buyer_nick", "buyer_nick"),
                          fromDict("seller_nick", "seller_nick"), fromDict("state", "state"),
                          fromDict("page_no", "page_no"), fromDict("page_size", "page_size")}));
  rows.push_back(Op::post(O::deleteOrder, "qzv.order.item.del", {ownId("uid"), orderNum}));
  rows.push_back(Op::get(O::getOrderDetail, "qzv.order.item.get", {ownId("uid"), orderNum}));
  rows.push_back(Op::get(O::getLogistics, "qzv.logistics.item.get"));
  rows.push_back(Op::post(O::sendMarket, "qzv.order.ship.add",
                          {fromDict("logis_id", "logisId"), fromDict("order_num", "orderNum"),
                           fromDict("logis_num", "logisNum")}));
  rows.push_back(Op::post(O::sendVirMarket, "qzv.order.ship.add", {orderNum}));
  rows.push_back(Op::post(O::acceptMarket, "qzv.order.item.confirm", {ownId("buyer_id"), orderNum}));
  rows.push_back(Op::post(O::closeOrder, "qzv.order.item.close", {ownId("uid"), orderNum}));
  rows.push_back(Op::post(O::addEval, "qzv.confirm.eval.add",
                          {fromDict("order_num", "order_num"), fromDict("score", "score"),
                           fromDict("content", "content"), ownId("buyer_id")}));
  for (auto& row : rows) row = std::move(row).withTimeout(orderTimeout);
  return rows;
}

}  // namespace

OrderController::OrderController(Application& app) : ApiController(app, className, orderRows(app)) {}

}  // namespace qzv
