/*
 * Sends the order operations through a walker to a fake server and compares the recorded requests
 * with what the server side expects: method name, verb, timeout, signature and the keys in their
 * order. One table covers the operations with plain inputs; two further tests vary the optional
 * inputs of placing an order and of searching. The last test turns the direction round and feeds
 * malformed replies to see the message fail. The fixture's send helper links these, returning the
 * business fields of the request and keeping the message for checks on its outcome.
 */
#include "orders/OrderController.h"

#include "tests/support/MemberTestApp.h"
#include "tests/support/OperationWalker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qzv::test {
namespace {

using ::testing::ElementsAreArray;
using O = OrderController;

// The order counts, since the requests are matched element by element. The seven entries are also
// the 7 in the key counts further down.
const std::vector<std::string> systemKeys = {"sign", "method", "format", "app_key", "v", "sign_method", "timestamp"};

class OrderApiTest : public ::testing::Test {
 protected:
  // The shared controller is requested here, before a test body sends its first operation.
  OrderApiTest() : walker(app) { app->shared<OrderController>(); }

  // Returns only the business fields, with the system keys left out. The message is kept in last,
  // because timeout and failure are read from it and not from the recorded request.
  Fields sendOne(const OperationName& name, const Json& inputs) {
    const RecordedRequest sent = walker.send(name, inputs);
    last = walker.lastMessage();
    return OperationWalker::businessFields(sent);
  }

  // Must stay declared above walker, which is constructed from it; members are built in
  // declaration order.
  MemberTestApp app;
  OperationWalker walker;
  ApiMessagePtr last;
};

struct OrderRow {
  OperationName name;
  Json inputs;
  std::string serverMethod;
  bool post;
  // Expected business fields in sending order, with numbers already turned into text.
  Fields fields;
};

TEST_F(OrderApiTest, EveryOperationSendsItsMethodVerbKeysAndWaitsThreeHundredSeconds) {
  const Json one = {{"orderNum", "N1"}};
  // The 10001 under uid or buyer_id appears in no input, so the controller has to add it itself.
  // Where it goes differs by operation: first for pay, last for addEval. Several operation names
  // share one server method, such as the three Alipay ones, and are told apart only by name.
  const std::vector<OrderRow> rows = {
      {O::getAlipayConfig, {}, "qzv.alipay.item.get", false, {}},
      {O::getAlipayDetailConfig, {}, "qzv.alipay.item.get", false, {}},
      {O::getAlipayOrderConfig, {}, "qzv.alipay.item.get", false, {}},
      {O::getPayWay, {}, "qzv.payway.item.get", false, {}},
      {O::getPayDetailWay, {}, "qzv.payway.item.get", false, {}},
      {O::getPayOrderWay, {}, "qzv.payway.item.get", false, {}},
      {O::pay, one, "qzv.order.item.pay", true, {{"buyer_id", "10001"}, {"order_num", "N1"}}},
      {O::addOrderItem,
       {{"dict", {{"marketData", {{"product_id", 7}, {"user", {{"user_id", "20002"}}}}}, {"number", 2}}}},
       "qzv.order.item.add", true, {{"buyer_id", "10001"}, {"seller_id", "20002"}, {"pid", "7"}, {"num", "2"}}},
      {O::searchOrder, {{"dict", {{"state", "1"}, {"page_no", 1}, {"page_size", 20}}}}, "qzv.order.item.search", false,
       {{"uid", "10001"}, {"state", "1"}, {"page_no", "1"}, {"page_size", "20"}}},
      {O::deleteOrder, one, "qzv.order.item.del", true, {{"uid", "10001"}, {"order_num", "N1"}}},
      {O::getOrderDetail, one, "qzv.order.item.get", false, {{"uid", "10001"}, {"order_num", "N1"}}},
      {O::getLogistics, {}, "qzv.logistics.item.get", false, {}},
      {O::sendMarket, {{"dict", {{"orderNum", "N1"}, {"logisId", 3}, {"logisNum", "SF100"}}}}, "qzv.order.ship.add", true,
       {{"logis_id", "3"}, {"order_num", "N1"}, {"logis_num", "SF100"}}},
      {O::sendVirMarket, one, "qzv.order.ship.add", true, {{"order_num", "N1"}}},
      {O::acceptMarket, one, "qzv.order.item.confirm", true, {{"buyer_id", "10001"}, {"order_num", "N1"}}},
      {O::closeOrder, one, "qzv.order.item.close", true, {{"uid", "10001"}, {"order_num", "N1"}}},
      {O::addEval, {{"dict", {{"order_num", "N1"}, {"score", 5}, {"content", "很好"}}}}, "qzv.confirm.eval.add", true,
       {{"order_num", "N1"}, {"score", "5"}, {"content", "很好"}, {"buyer_id", "10001"}}},
  };
  // An operation added to the controller without a row here stops the test before anything is
  // sent.
  ASSERT_EQ(rows.size(), app->shared<OrderController>().operations().size());
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.name.operation()));
    Fields sent = sendOne(row.name, row.inputs);
    const RecordedRequest& request = app.server().last();
    EXPECT_TRUE(request.signatureValid);
    EXPECT_EQ(request.serverMethod(), row.serverMethod);
    EXPECT_EQ(request.method, row.post ? HttpMethod::post : HttpMethod::get);
    EXPECT_EQ(request.timeout, seconds(300));
    // The limit is checked on the message as well as on the request, so a value lost between the
    // two would show.
    EXPECT_EQ(last->timeout(), seconds(300));
    EXPECT_THAT(OperationWalker::systemKeys(request), ElementsAreArray(systemKeys));
    EXPECT_THAT(sent, ElementsAreArray(row.fields));
  }
}

TEST_F(OrderApiTest, PlacingAnOrderSendsOnlyTheOptionAddressAndMessageItHas) {
  // The id types are swapped against the table above, where product_id is a number and user_id a
  // text. Both forms must go out as the same text.
  const Json product = {{"product_id", "7"}, {"user", {{"user_id", 20002}}}};
  for (bool option : {false, true})
    for (bool address : {false, true})
      for (bool message : {false, true}) {
        SCOPED_TRACE(testing::Message() << "option " << option << " address " << address << " message " << message);
        // A missing message is an empty buyer_msg, whereas a missing option or address has no key
        // at all. All three must leave their field out of the request.
        Json dict = {{"marketData", product}, {"number", 3}, {"buyer_msg", message ? "请尽快发货" : ""}};
        // Only extra_id is sent, as eid; the name and price of the option must not reach the
        // server.
        if (option) dict["extraData"] = {{"extra_id", 41}, {"extra_name", "大号"}, {"extra_price", "2.50"}};
        if (address) dict["addrId"] = "9";
        Fields expected = {{"buyer_id", "10001"}, {"seller_id", "20002"}, {"pid", "7"}, {"num", "3"}};
        // The appends follow the sending order eid, aid, buyer_msg, and the match depends on it.
        if (option) expected.emplace_back("eid", "41");
        if (address) expected.emplace_back("aid", "9");
        if (message) expected.emplace_back("buyer_msg", "请尽快发货");
        EXPECT_THAT(sendOne(O::addOrderItem, {{"dict", dict}}), ElementsAreArray(expected));
        // Counts the whole request, so a stray key would show even outside the business fields: 7
        // + 4 = 11 with no extras, 7 + 7 = 14 with all three.
        EXPECT_EQ(app.server().last().keys().size(), 7 + expected.size());
        EXPECT_TRUE(app.server().last().signatureValid);
      }
}

TEST_F(OrderApiTest, OrderSearchPutsTheFiltersItIsGivenBetweenUidAndState) {
  const Json page = {{"state", "2"}, {"page_no", 3}, {"page_size", 20}};
  EXPECT_THAT(sendOne(O::searchOrder, {{"dict", page}}),
              ElementsAreArray(Fields{{"uid", "10001"}, {"state", "2"}, {"page_no", "3"}, {"page_size", "20"}}));
  EXPECT_EQ(app.server().last().keys().size(), 7u + 4u);  // the system values with "method", then four

  Json filtered = page;
  // Adds five filters to the same page, which makes nine business fields. The state and paging
  // fields stay last, and the number 5 in sid goes out as text.
  filtered.update({{"order_num", "N9"}, {"name", "裙"}, {"sid", 5}, {"buyer_nick", "买家"}, {"seller_nick", "卖家"}});
  EXPECT_THAT(sendOne(O::searchOrder, {{"dict", filtered}}),
              ElementsAreArray(Fields{{"uid", "10001"}, {"order_num", "N9"}, {"name", "裙"}, {"sid", "5"},
                                      {"buyer_nick", "买家"}, {"seller_nick", "卖家"}, {"state", "2"},
                                      {"page_no", "3"}, {"page_size", "20"}}));
  EXPECT_TRUE(app.server().last().signatureValid);
}

TEST_F(OrderApiTest, AReplyThatIsNoObjectFailsTheMessage) {
  // The second body holds a success envelope inside an array. It must fail like the empty array
  // and the text that is not JSON, so the reply's outer shape decides.
  for (const char* body : {"[]", "[{\"msgInfo\":{\"msg\":\"Success\"}}]", "oops"}) {
    SCOPED_TRACE(body);
    app.server().answer("qzv.order.item.get", FakeReply::text(body));
    sendOne(O::getOrderDetail, {{"orderNum", "N1"}});
    EXPECT_TRUE(last->failed());
  }
}

}  // namespace
}  // namespace qzv::test
