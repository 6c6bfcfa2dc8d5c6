/*
 * Describes how each order request gets its parameters: a table pairs every operation with the
 * sources of its values. A source is a name and a function run on the message, so building the
 * table reads no order data. The constructor hands the finished table to ApiController.
 */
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
  // The path moves into the closure because the table keeps it after this call returns.
  // {"marketData", "product_id"} goes from "dict" to its "marketData" record and from there to
  // "product_id".
  return {std::move(key), [path = std::move(path)](const ApiMessage& message) -> std::optional<Json> {
            const Json* value = message.input("dict");
            for (const auto& step : path) {
              if (!value) return std::nullopt;
              value = member(*value, step);
            }
            // The loop tests the pointer only before a step, so a miss at the last step is caught
            // here.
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
  // The first name is the one sent to the server, the second the input it is read from.
  const ParamSource orderNum = fromInput("order_num", "orderNum");

  std::vector<ApiOperation> rows;
  // A further name for the payment configuration must join this list, or it would lack the
  // unlogged mark.
  for (const ServerOperation& paymentSetup : {O::getAlipayConfig, O::getAlipayDetailConfig, O::getAlipayOrderConfig})
    rows.push_back(Op::of(paymentSetup).unlogged());
  for (const ServerOperation& payWay : {O::getPayWay, O::getPayDetailWay, O::getPayOrderWay}) rows.push_back(Op::of(payWay));
  rows.push_back(Op::of(O::pay, {ownId("buyer_id"), orderNum}));
  rows.push_back(Op::of(O::addOrderItem, {ownId("buyer_id"), fromDictPath("seller_id", {"marketData", "user", "user_id"}),
                           fromDictPath("pid", {"marketData", "product_id"}), fromDict("num", "number"),
                           fromDictPath("eid", {"extraData", "extra_id"}), fromDict("aid", "addrId"),
                           nonEmptyMessage()}));
  // The order list fills only state, page_no and page_size; the other filters then find nothing in
  // "dict".
  rows.push_back(Op::of(O::searchOrder, {ownId("uid"), fromDict("order_num", "order_num"), fromDict("name", "name"),
                          fromDict("sid", "sid"), fromDict("buyer_nick", "buyer_nick"),
                          fromDict("seller_nick", "seller_nick"), fromDict("state", "state"),
                          fromDict("page_no", "page_no"), fromDict("page_size", "page_size")}));
  rows.push_back(Op::of(O::deleteOrder, {ownId("uid"), orderNum}));
  rows.push_back(Op::of(O::getOrderDetail, {ownId("uid"), orderNum}));
  rows.push_back(Op::of(O::getLogistics));
  // Shares its server method with sendVirMarket below, but adds the carrier and parcel number and
  // reads the order number from "dict" instead of the input "orderNum".
  rows.push_back(Op::of(O::sendMarket, {fromDict("logis_id", "logisId"), fromDict("order_num", "orderNum"),
                           fromDict("logis_num", "logisNum")}));
  rows.push_back(Op::of(O::sendVirMarket, {orderNum}));
  rows.push_back(Op::of(O::acceptMarket, {ownId("buyer_id"), orderNum}));
  rows.push_back(Op::of(O::closeOrder, {ownId("uid"), orderNum}));
  rows.push_back(Op::of(O::addEval, {fromDict("order_num", "order_num"), fromDict("score", "score"),
                           fromDict("content", "content"), ownId("buyer_id")}));
  // Runs after the last push_back, so that no row misses the time-out; a row added below this loop
  // would.
  for (auto& row : rows) row = std::move(row).withTimeout(orderTimeout);
  return rows;
}

}  // namespace

OrderController::OrderController(Application& app) : ApiController(app, className, orderRows(app)) {}

}  // namespace qzv
