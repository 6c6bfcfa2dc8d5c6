/*
 * Drives the shared OrderModel against a scripted server and checks what it keeps after a success,
 * an HTTP failure, a refusal and a cancellation. The tests build a fresh app, attach a recorder as
 * observer, script an answer under the method name, send, and let the message settle before
 * reading the model. A refusal is a well-formed reply whose message is not "Success", whereas a
 * failure is an error status, and the model treats the two differently.
 */
#include "orders/OrderModel.h"

#include "orders/OrderController.h"
#include "tests/support/MemberTestApp.h"

#include <gtest/gtest.h>

#include <functional>

namespace qzv::test {
namespace {

// The marker the log is searched for. The configuration and the plain-text reply both use it, so
// one search covers both.
const char* const privateKey = "MIICdQIBADANBgkqhkiG9w0BAQEFAASCAl8wggJbAgEAAoGBAL-test-only";

Json paymentConfig() {
  return {{"Partner", "2088000000000000"}, {"Seller", "pay@sample.test"}, {"PrivateKey", privateKey}};
}

TEST(OrderModelTest, EachReplyFillsItsPartsAndEmptiesAPartItLacks) {
  MemberTestApp app;
  MessageRecorder board(app.app());
  auto& model = ScreenModel::modelWithObserver<OrderModel>(app.app(), board);
  // One call of the table. `send` and `read` are closures because the call goes out three times
  // per step and the model must be read afresh after each; they hold references to `model` and
  // `board`, which have to outlive the table.
  struct Step {
    std::string method;
    std::function<ApiMessagePtr()> send;
    Json reply;
    std::function<Json()> read;
    Json expected;
  };
  // An array holding one order object: the search expects the whole array and the detail call
  // expects `orders[0]`.
  const Json orders = {{{"order_num", "N1"}}};
  const std::vector<Step> steps = {
      {"qzv.order.item.add", [&] { return model.addOrderItem({{"number", 1}}, &board); },
       {{"order_num", "N77"}, {"result", 1}}, [&] { return Json(model.orderNum()); }, "N77"},
      {"qzv.order.item.search", [&] { return model.searchOrder({{"state", "1"}}, &board); },
       {{"orderArray", orders}, {"page", {{"has_next", 0}}}}, [&] { return model.orderArray(); }, orders},
      {"qzv.order.item.get", [&] { return model.getOrderDetail("N1", &board); }, {{"order", orders[0]}},
       [&] { return model.order(); }, orders[0]},
      {"qzv.logistics.item.get", [&] { return model.getLogistics(&board); },
       {{"logisticsArray", {{{"logis_id", 1}, {"logis_name", "顺丰"}}}}}, [&] { return model.logisticsArray(); },
       {{{"logis_id", 1}, {"logis_name", "顺丰"}}}},
      {"qzv.payway.item.get", [&] { return model.getPayOrderWay(&board); },
       {{"payWayArray", {{{"pay_id", 1}}}}}, [&] { return model.payWayArray(); }, {{{"pay_id", 1}}}},
      {"qzv.alipay.item.get", [&] { return model.getAlipayConfig(&board); }, {{"alipayConfig", paymentConfig()}},
       [&] { return model.alipayConfig(); }, paymentConfig()},
  };
  // The order of the three sends matters. The failure comes while the part is still filled, so
  // keeping it can be told from emptying it, and the refusal comes last because it wipes the part.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.method);
    app.server().answerJson(step.method, envelope("Success", step.reply));
    app.settleOrFail(step.send());
    EXPECT_EQ(step.read(), step.expected);
    EXPECT_EQ(textAt(model.msgInfo(), "msg"), "Success");

    // A failure keeps the part; a refusal without the key empties it.
    app.server().answer(step.method, FakeReply::withStatus(500, "busy"));
    app.settleOrFail(step.send());
    EXPECT_EQ(step.read(), step.expected);
    app.server().answerJson(step.method, envelope("Fail"));
    app.settleOrFail(step.send());
    // The parts do not share one empty form: the order number is text, while others are lists or
    // objects, so null, an empty container and "" are all accepted.
    Json emptied = step.read();
    EXPECT_TRUE(emptied.is_null() || emptied.empty() || emptied == "") << toJsonText(emptied);
    EXPECT_EQ(textAt(model.msgInfo(), "msg"), "Fail");
  }
}

TEST(OrderModelTest, ARefusedSearchStillMarksTheListLoaded) {
  MemberTestApp app;
  MessageRecorder board(app.app());
  auto& model = ScreenModel::modelWithObserver<OrderModel>(app.app(), board);
  app.server().answer("qzv.order.item.search", FakeReply::withStatus(500, ""));
  app.settleOrFail(model.searchOrder({{"state", "1"}}, &board));
  // The failure has to be tried first: once the refusal has set the flag, a failure that wrongly
  // set it as well would go unnoticed.
  EXPECT_FALSE(model.loaded());
  app.server().answerJson("qzv.order.item.search", envelope("Fail"));
  app.settleOrFail(model.searchOrder({{"state", "1"}}, &board));
  EXPECT_TRUE(model.loaded());
  EXPECT_TRUE(model.page().is_null());
}

TEST(OrderModelTest, ThePaymentConfigurationNeverReachesTheLog) {
  MemberTestApp app;
  MessageRecorder board(app.app());
  auto& model = ScreenModel::modelWithObserver<OrderModel>(app.app(), board);
  // The key sits at two depths, under "alipayConfig" and under "extra" then "copy", so hiding just
  // the outer one would not pass.
  const Json nested = {{"alipayConfig", paymentConfig()}, {"extra", {{"copy", paymentConfig()}}}};
  const std::vector<std::pair<std::string, FakeReply>> replies = {
      {"succeeded", FakeReply::json(envelope("Success", nested))},
      {"refused", FakeReply::json(envelope("Fail", nested))},
      {"failed, status", FakeReply::withStatus(500, toJsonText(nested))},
      {"failed, text", FakeReply::withStatus(502, std::string("PrivateKey=") + privateKey)},
      {"failed, array", FakeReply::text(toJsonText(Json::array({nested})))},
  };
  for (const auto& [label, reply] : replies) {
    SCOPED_TRACE(label);
    // Cleared for each reply, so that a match belongs to the case named in the trace.
    app->log().clear();
    app.server().answer("qzv.alipay.item.get", reply);
    for (auto send : {&OrderModel::getAlipayConfig, &OrderModel::getAlipayDetailConfig,
                      &OrderModel::getAlipayOrderConfig})
      app.settleOrFail((model.*send)(&board));
    EXPECT_EQ(app->log().text().find(privateKey), std::string::npos) << app->log().text();
  }
  // Cancelled while in flight.
  app->log().clear();
  // With no answer coming, the message is still in flight when its observer is removed, and the
  // removal is what cancels it.
  app.server().answer("qzv.alipay.item.get", FakeReply::none());
  auto pending = model.getAlipayConfig(&board);
  app.runUntilIdle();
  model.removeObserver(board);
  app.runUntilIdle();
  EXPECT_TRUE(pending->cancelled());
  EXPECT_EQ(app->log().text().find(privateKey), std::string::npos);
  // The succeeded one is held in memory.
  EXPECT_EQ(textAt(model.alipayConfig(), "PrivateKey"), privateKey);
}

TEST(OrderModelTest, ABoardLeavingCancelsOnlyItsOwnMessages) {
  MemberTestApp app;
  MessageRecorder placing(app.app()), checkout(app.app());
  auto& model = ScreenModel::modelWithObserver<OrderModel>(app.app(), placing);
  model.addObserver(checkout);
  app.server().answerJson("qzv.order.item.pay", envelope("Success", {{"result", 1}}));
  app.server().answer("qzv.order.item.add", FakeReply::none());
  // The two messages share the model but name different boards as sender. The add gets no reply,
  // so it can end only through the removal of `placing`, while the payment must still complete and
  // reach `checkout`.
  auto add = model.addOrderItem({{"number", 1}}, &placing);
  auto payment = model.pay("N1", &checkout);
  model.removeObserver(placing);
  app.settleOrFail(payment);
  EXPECT_TRUE(add->cancelled());
  EXPECT_TRUE(payment->succeeded());
  EXPECT_EQ(model.result(), 1);
  EXPECT_EQ(checkout.statesOf(payment->name()).back(), ApiMessageState::succeeded);
}

}  // namespace
}  // namespace qzv::test
