/*
 * Drives the checkout board through the screen and reads back requests, rows, totals, tips, the
 * board stack and analytics. A test sets the server's replies, builds a CheckoutRequest and opens
 * it with checkout() over one or more order lists; the replies come first because the board loads
 * as soon as it is shown. That load is a chain of configuration, pay ways and balance, and a way
 * can be tapped only after the balance has drawn the rows. Replies, device records and the shared
 * OrderModel carry over from one checkout to the next within a test, so loops clear the records
 * they count.
 */
#include "payment/AlipayBoard_iPhone.h"

#include "common/BoardKinds.h"
#include "common/BoardOpening.h"
#include "common/OpenCheckout.h"
#include "common/OpenOrderList.h"
#include "orders/OrderModel.h"
#include "platform/api/ApiMessage.h"
#include "platform/ui/list/ListView.h"
#include "tests/payment/PaymentScreens.h"
#include "tests/payment/TestKeys.h"

#include <algorithm>

namespace qzv::test {
namespace {

// Without extras the "product_extras" key is left out altogether, not set to null.
Json product(const Json& price, const Json& extras = nullptr) {
  Json record = {{"product_id", 501},
                 {"product_name", "真丝连衣裙"},
                 {"product_price", price},
                 {"product_imgs", {{{"img", "http://127.0.0.1/big.png"}, {"thum_img", "http://127.0.0.1/small.png"}}}}};
  if (!extras.is_null()) record["product_extras"] = extras;
  return record;
}

// The extra price is per piece. It joins the unit price before the quantity is applied: (10.00 +
// 2.50) x 2 = 25.00.
const Json option = {{"extra_id", 41}, {"extra_name", "红色 M"}, {"extra_price", "2.50"}};

// A request as it stands right after an order is placed, returning to the market. Order "Q2026"
// goes to the wallet payment unchanged, but reaches Alipay and the analytics as "SP_Q2026".
CheckoutRequest fromPlacing(const Json& price, int number, const Json& extra = nullptr) {
  CheckoutRequest request;
  request.marketData = product(price);
  request.number = number;
  request.orderNum = "Q2026";
  request.extraData = extra;
  request.returnTo = CheckoutRequest::ReturnTo::market;
  return request;
}

class CheckoutTest : public PaymentScreens {
 protected:
  // Opens the checkout for `request` on top of `below` (boards of the kind
  // opened through OpenOrderList when `orderLists` says so).
  AlipayBoard_iPhone* checkout(CheckoutRequest request, int orderLists = 0) {
    // Opening a first board starts a new stack, which lets a loop call checkout() once per case
    // and still count depths from the bottom.
    std::shared_ptr<ViewController> first = openBoard(app(), OpenOrderList{});
    screen.open(first);
    settle();
    // Counts from 1 because one order list is already open, so 0 and 1 both give a single list.
    for (int i = 1; i < orderLists; ++i) {
      screen.stack().push(openBoard(app(), OpenOrderList{}), false);
      settle();
    }
    server.clearRequests();  // the order lists' own loads
    auto board = openBoard(app(), OpenCheckout{std::move(request)});
    screen.stack().push(board, false);
    settle();
    settle();
    return dynamic_cast<AlipayBoard_iPhone*>(board.get());
  }
};

TEST_F(CheckoutTest, ItLoadsConfigurationWaysThenBalanceAndDrawsRowsOnlyThen) {
  // Leaving the balance unanswered catches the board halfway: the first two replies have arrived
  // and the third request is still out.
  server.answer("qzv.wallet.total.get", FakeReply::none());
  auto* board = checkout(fromPlacing("12.50", 3));
  ASSERT_TRUE(board);
  std::vector<std::string> methods;
  for (const auto& request : server.requests()) methods.push_back(request.serverMethod());
  EXPECT_EQ(methods, (std::vector<std::string>{"qzv.alipay.item.get", "qzv.payway.item.get", "qzv.wallet.total.get"}));
  EXPECT_EQ(screen.text("#names"), "真丝连衣裙");
  EXPECT_EQ(screen.text("#price"), "￥12.50x3");
  EXPECT_EQ(screen.text("#total"), "应付总额：￥37.50");
  EXPECT_TRUE(wayRows().empty()) << "no rows before the balance";

  // A failed balance (timed out at 30 s) leaves product and total, but no rows.
  screen.advance(28);
  // Goes on in small steps until a tip appears, because a tip goes away by itself and one long
  // jump could pass it. 28 s plus at most 4 s reaches beyond the 30 s timeout.
  for (int step = 0; step < 40 && tip().empty(); ++step) screen.advance(0.1);
  EXPECT_TRUE(wayRows().empty());
  EXPECT_EQ(tip(), "网络错误！");
  EXPECT_EQ(screen.text("#total"), "应付总额：￥37.50");

  // Coming back on screen loads again, and a good balance draws the rows.
  answerBalance("88.80");
  // Covering the checkout with another board and uncovering it makes it appear again, and this
  // starts the whole chain anew.
  screen.stack().push(openBoard(app(), OpenOrderList{}), false);
  settle();
  screen.stack().pop(false);
  settle();
  settle();
  // Requests were last cleared before the checkout opened, so this counts the first load and the
  // one on coming back.
  EXPECT_EQ(sent("qzv.alipay.item.get"), 2u);
  EXPECT_EQ(wayRows(), (std::vector<std::string>{"余额支付", "支付宝钱包", "微信支付"}));
  EXPECT_TRUE(screen.isVisible("#price"));
  // Just the wallet row carries the balance as its price; the Alipay row holds 0.
  EXPECT_EQ(screen.list("#list")->item(0).data["price"], "88.80");
  EXPECT_EQ(screen.list("#list")->item(1).data["price"], 0);
}

TEST_F(CheckoutTest, TheOptionAndTheTotalAreExact) {
  struct Case {
    const char* label;
    CheckoutRequest request;
    bool optionShown;
    std::string total;
  };
  CheckoutRequest repay = CheckoutRequest::forOrder(
      {{"product", product("10.00", Json::array({option, {{"extra_name", "蓝色 L"}, {"extra_price", "9.00"}}}))},
       {"product_num", "3"},
       {"order_num", "Q1"}});
  // This option must lose against the record's own product_extras. With the first of those the
  // total is (10.00 + 2.50) x 3 = 37.50; with this one it would be 327.00.
  repay.extraData = {{"extra_name", "不用"}, {"extra_price", "99.00"}};
  // The quantity may come as a number or as text, and both must give 10.00 x 3 = 30.00.
  CheckoutRequest repayAsNumber =
      CheckoutRequest::forOrder({{"product", product("10.00")}, {"product_num", 3}, {"order_num", "Q1"}});
  CheckoutRequest repayAsText =
      CheckoutRequest::forOrder({{"product", product("10.00")}, {"product_num", "3"}, {"order_num", "Q1"}});
  // The reverse of paying again: when placing, the request's own option wins over product_extras.
  // The wrong choice would show (10.00 + 9.00) x 2 = 38.00 instead of 25.00.
  CheckoutRequest placingWithExtras = fromPlacing("10.00", 2, option);
  placingWithExtras.marketData["product_extras"] = Json::array({{{"extra_name", "蓝色 L"}, {"extra_price", "9.00"}}});
  // The last case, 99999.99 x 30 = 2999999.70, has more digits than a single-precision float can
  // hold, so a total computed that way would be off in the cents.
  const std::vector<Case> cases = {
      {"placing with an option", fromPlacing("10.00", 2, option), true, "应付总额：￥25.00"},
      {"placing keeps its own option", placingWithExtras, true, "应付总额：￥25.00"},
      {"paying again takes the first of product_extras", repay, true, "应付总额：￥37.50"},
      {"a null option is none", fromPlacing("10.00", 2, nullptr), false, "应付总额：￥20.00"},
      {"quantity as a number", repayAsNumber, false, "应付总额：￥30.00"},
      {"quantity as text", repayAsText, false, "应付总额：￥30.00"},
      {"large totals stay exact", fromPlacing("99999.99", 30), false, "应付总额：￥2999999.70"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    checkout(c.request);
    EXPECT_EQ(screen.text("#total"), c.total);
    EXPECT_EQ(screen.isVisible("#extras"), c.optionShown);
    EXPECT_EQ(screen.isVisible("#extrasPrice"), c.optionShown);
    // The shown cases share one expected name, so the repaid order proves here too that it dropped
    // its own "不用".
    if (c.optionShown) {
      EXPECT_EQ(screen.text("#extras"), "红色 M");
    }
  }
}

TEST_F(CheckoutTest, TheWalletPaysOnlyWhenTheBalanceIsGreater) {
  struct Case {
    Json balance;
    std::string price;
    bool pays;
  };
  // The total is three times the price. A balance of 37.50 against 3 x 12.50 = 37.50 is refused
  // and 37.51 pays; equality is refused even when both sides are 0.
  const std::vector<Case> cases = {
      {"37.50", "12.50", false}, {"37.51", "12.50", true}, {"0", "0", false}, {"0.00", "0.00", false}};
  // The payment is left unanswered, since this test asks only whether the request goes out.
  server.answer("qzv.order.item.pay", FakeReply::none());
  for (const auto& c : cases) {
    SCOPED_TRACE(toJsonText(c.balance));
    server.clearRequests();
    // Has to come before checkout(), which loads the balance while opening.
    answerBalance(c.balance);
    checkout(fromPlacing(c.price, 3));
    ASSERT_TRUE(tapWay("余额支付"));
    settle();
    EXPECT_EQ(sent("qzv.order.item.pay"), c.pays ? 1u : 0u);
    if (c.pays) {
      EXPECT_EQ(lastField("qzv.order.item.pay", "order_num"), "Q2026");
      EXPECT_EQ(lastField("qzv.order.item.pay", "buyer_id"), "10001");
    } else {
      // The refusal comes from the board itself: the tip shows although no payment request was
      // sent.
      EXPECT_EQ(tip(), "余额不足！");
    }
  }
}

TEST_F(CheckoutTest, EachWalletReplyShowsItsOutcomeAndASecondTapWaits) {
  struct Case {
    const char* label;
    std::optional<FakeReply> reply;  // nullopt: cancelled while in flight
    std::string tip;
    bool paid;
  };
  const std::vector<Case> cases = {
      {"paid", FakeReply::json(success({{"result", 1}})), "支付成功！", true},
      {"result 0", FakeReply::json(success({{"result", "0"}})), "支付失败！", false},
      {"refused", FakeReply::json(envelope("Fail", "订单已关闭")), "订单已关闭", false},
      {"failed", FakeReply::withStatus(500, ""), "支付请求失败", false},
      {"cancelled", std::nullopt, "支付请求取消", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    server.clearRequests();
    devices.analytics.entries.clear();
    // For the cancelled case the server stays silent, which keeps a message in flight for the
    // cancel below to hit.
    server.answer("qzv.order.item.pay", c.reply.value_or(FakeReply::none()));
    auto* board = checkout(fromPlacing("12.50", 3));
    // Set by hand so that a change can be seen: a payment that does not succeed must leave the
    // flag true.
    app().shared<OrderModel>().setLoaded(true);
    ASSERT_TRUE(tapWay("余额支付"));
    // Just enough time to get the first payment going without waiting for its outcome, so the next
    // tap meets a board that is already paying.
    screen.advance(0.01);
    ASSERT_TRUE(tapWay("余额支付"));  // while the first is under way
    // Cancels whatever the shared model has in flight, the wallet payment included. The board then
    // reports the cancel through its own tip, not the failure text.
    if (!c.reply)
      for (auto& message : app().shared<OrderModel>().messagesInFlight()) message->cancel();
    settle();
    // Two taps, one request: the second is swallowed while the first is under way.
    EXPECT_EQ(sent("qzv.order.item.pay"), 1u);
    // A paid order leaves the checkout, whose tip goes with it.
    if (!c.paid) {
      EXPECT_EQ(tip(), c.tip);
    }
    EXPECT_FALSE(screen.isLoadingTipShown());
    EXPECT_EQ(devices.analytics.events("clickMarketPay").size(), c.paid ? 1u : 0u);
    // Only a paid order clears the flag, so that the new order list loads page 1 again.
    EXPECT_EQ(sent("qzv.order.item.search"), c.paid ? 1u : 0u);
    if (!c.paid) {
      EXPECT_TRUE(app().shared<OrderModel>().loaded());
    }
    if (c.paid) {
      EXPECT_EQ(devices.analytics.events("clickMarketPay")[0].attributes,
                (AnalyticsAttributes{{"orderNum", "SP_Q2026"}, {"user_id", "10001"}}));
      EXPECT_TRUE(screen.top()->isOfKind(BoardKinds::orderList)) << "a new order list from the market";
    } else {
      EXPECT_EQ(screen.top(), board);
      // The paying state must be released after each unpaid outcome, or the member could not try
      // again.
      EXPECT_FALSE(board->isPaying());
    }
  }
}

TEST_F(CheckoutTest, APaidOrderShowsItsTipOverTheOrderListItsFullTime) {
  server.answerJson("qzv.order.item.pay", success({{"result", 1}}));
  checkout(fromPlacing("12.50", 3));
  ASSERT_TRUE(tapWay("余额支付"));
  // The paid tip lasts about one second: it is still up after 0.9 s and gone after 1.1 s. In
  // between, the new order list puts up and takes down its own loading tip, which must not take
  // the paid tip along.
  screen.advance(0.9);
  ASSERT_TRUE(screen.top()->isOfKind(BoardKinds::orderList));
  EXPECT_EQ(sent("qzv.order.item.search"), 1u) << "the list's own loading came and went";
  EXPECT_FALSE(screen.isLoadingTipShown());
  EXPECT_EQ(tip(), "支付成功！");
  screen.advance(0.2);
  EXPECT_EQ(tip(), "");
}

TEST_F(CheckoutTest, AlipaySignsTheOrderAndReturnsAsTheRequestSays) {
  struct Case {
    const char* label;
    CheckoutRequest::ReturnTo returnTo;
    int orderLists;
    std::size_t depthAfter;  // the stack's depth once paid
  };
  // The depths follow from the stack. Two lists and the checkout make 3, and returning to the
  // lower list leaves 1. With one list, the market return puts a new list on top of the checkout,
  // giving 3, while staying leaves 2.
  const std::vector<Case> cases = {
      {"order with two order lists: the lower", CheckoutRequest::ReturnTo::order, 2, 1},
      {"market: a new order list on top", CheckoutRequest::ReturnTo::market, 1, 3},
      {"anything else: stays", CheckoutRequest::ReturnTo::stay, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    devices.payment.orders.clear();
    devices.analytics.entries.clear();
    CheckoutRequest request = fromPlacing("12.50", 3, option);
    request.returnTo = c.returnTo;
    auto* board = checkout(request, c.orderLists);
    // Taken before paying, while the lowest list can still be picked out, to prove later that this
    // very board came back and not a new one.
    ViewController* lowest = screen.stack().first();
    ASSERT_TRUE(tapWay("支付宝钱包"));
    settle();
    ASSERT_EQ(devices.payment.orders.size(), 1u);
    EXPECT_EQ(devices.payment.orders[0].scheme, "qzv");
    auto fields = lastOrderFields();
    EXPECT_EQ(fields["out_trade_no"], "SP_Q2026");
    EXPECT_EQ(fields["subject"], "501");
    EXPECT_EQ(fields["body"], "真丝连衣裙");
    // The fee includes the option: (12.50 + 2.50) x 3 = 45.00.
    EXPECT_EQ(fields["total_fee"], "45.00");
    EXPECT_EQ(fields["partner"], "2088000000000001");
    EXPECT_EQ(fields["seller_id"], "2088000000000001");
    EXPECT_EQ(fields["sign_type"], "RSA");
    const std::string& signedOrder = devices.payment.orders[0].orderString;
    // The signature covers just the text in front of the sign field, so the order is cut there
    // before it is checked. Were the field absent, the whole string would be kept.
    const std::string orderString = signedOrder.substr(0, signedOrder.find("&sign=\""));
    EXPECT_TRUE(TestKey::ofBits(1024).verifies(orderString, fields["sign"]));
    EXPECT_EQ(devices.analytics.events("clickMarketAlipay").size(), 1u);
    EXPECT_EQ(screen.stack().depth(), c.depthAfter);
    if (c.returnTo == CheckoutRequest::ReturnTo::order) {
      EXPECT_EQ(screen.top(), lowest);
    }
    if (c.returnTo == CheckoutRequest::ReturnTo::stay) {
      EXPECT_EQ(screen.top(), board);
    }
    // The flag was cleared, so the order list the member lands on loads page 1 again.
    if (c.returnTo == CheckoutRequest::ReturnTo::stay) {
      // No list loads when the checkout stays on top, so here the flag itself is checked. In the
      // other two cases the list's page request is the proof.
      EXPECT_FALSE(app().shared<OrderModel>().loaded());
    } else {
      EXPECT_GE(sent("qzv.order.item.search"), 1u);
    }
  }
}

TEST_F(CheckoutTest, AFailedPaymentAMissingKeyAndOtherWaysStartNothingMore) {
  auto* board = checkout(fromPlacing("12.50", 3));
  // With this result the payment counts as failed: the checkout stays on top and stops paying, so
  // another way can be tapped at once.
  devices.payment.result = {{"resultStatus", "6001"}};
  ASSERT_TRUE(tapWay("支付宝钱包"));
  settle();
  EXPECT_EQ(tip(), "交易失败！");
  EXPECT_EQ(screen.top(), board);
  EXPECT_FALSE(board->isPaying());

  ASSERT_TRUE(tapWay("微信支付"));
  settle();
  // Still the one order from the Alipay tap above. Tapping WeChat reaches neither the payment
  // device nor the wallet request.
  EXPECT_EQ(devices.payment.orders.size(), 1u);
  EXPECT_EQ(sent("qzv.order.item.pay"), 0u);

  // The configuration is read while a checkout loads, so the new reply needs a freshly opened
  // checkout to take effect.
  server.answerJson("qzv.alipay.item.get", success({{"alipayConfig", {{"Partner", "2088"}, {"PrivateKey", ""}}}}));
  checkout(fromPlacing("12.50", 3));
  ASSERT_TRUE(tapWay("支付宝钱包"));
  settle();
  EXPECT_EQ(confirmAlert(), "缺少partner或者seller或者私钥。");
  // The board checks the configuration before it hands over an order, so the count has not moved.
  EXPECT_EQ(devices.payment.orders.size(), 1u);

  // A key that signs nothing: the board's failure text, no payment.
  server.answerJson("qzv.alipay.item.get", success({{"alipayConfig", {{"Partner", "2088"}, {"PrivateKey", "broken"}}}}));
  checkout(fromPlacing("12.50", 3));
  ASSERT_TRUE(tapWay("支付宝钱包"));
  settle();
  EXPECT_EQ(tip(), "交易失败！");
  EXPECT_EQ(devices.payment.orders.size(), 1u);
}

TEST_F(CheckoutTest, ConfigurationAndPayWayFailuresShowTheirTexts) {
  struct Case {
    const char* method;
    std::optional<FakeReply> reply;  // nullopt: cancelled
    std::string tip;
  };
  const std::vector<Case> cases = {
      {"qzv.alipay.item.get", FakeReply::withStatus(500, ""), "请求支付宝配置失败！"},
      {"qzv.alipay.item.get", std::nullopt, "请求支付宝配置已取消！"},
      {"qzv.alipay.item.get", FakeReply::json(envelope("Fail", "商户未开通")), "商户未开通"},
      {"qzv.payway.item.get", FakeReply::withStatus(500, ""), "支付方式请求失败"},
      {"qzv.payway.item.get", std::nullopt, "支付方式请求取消"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tip);
    PaymentScreens::server.answer(c.method, c.reply.value_or(FakeReply::none()));
    std::shared_ptr<ViewController> first = openBoard(app(), OpenOrderList{});
    screen.open(first);
    screen.stack().push(openBoard(app(), OpenCheckout{fromPlacing("1.00", 1)}), false);
    settle();
    // A null reply was turned into silence above, so the message is still waiting and can be
    // cancelled here.
    if (!c.reply)
      for (auto& message : app().shared<OrderModel>().messagesInFlight()) message->cancel();
    settle();
    EXPECT_EQ(tip(), c.tip);
    EXPECT_FALSE(screen.isLoadingTipShown());
    // Configuration and pay ways both come before the balance in the chain, so a failure in either
    // leaves the list without rows.
    EXPECT_TRUE(wayRows().empty());
    // Replies outlast a case, so the good ones are put back. Otherwise a pay way case would
    // already stop at the configuration and show the wrong text.
    server.answerJson("qzv.alipay.item.get", success({{"alipayConfig", {{"Partner", "2088"}}}}));
    server.answerJson("qzv.payway.item.get", success({{"payWayArray", payWays()}}));
  }
}

TEST_F(CheckoutTest, OnlyAnOrderPlacingCheckoutOffersTheOrderList) {
  checkout(fromPlacing("1.00", 1));
  ASSERT_TRUE(screen.tapBarButton(BarSide::right));
  settle();
  EXPECT_TRUE(screen.top()->isOfKind(BoardKinds::orderList));

  CheckoutRequest again = fromPlacing("1.00", 1);
  again.returnTo = CheckoutRequest::ReturnTo::order;
  auto* board = checkout(again);
  // The button belongs to the market return alone. With any other return there is nothing to tap,
  // and tapBarButton says so with false.
  EXPECT_FALSE(screen.tapBarButton(BarSide::right));
  EXPECT_EQ(screen.top(), board);
}

TEST_F(CheckoutTest, TheCheckoutsPageIsCountedWhileItIsOnScreen) {
  checkout(fromPlacing("1.00", 1));
  EXPECT_EQ(devices.analytics.openPages, std::vector<std::string>{"Alipay"});
  screen.stack().push(openBoard(app(), OpenOrderList{}), false);
  settle();
  // Counts "Alipay" alone instead of comparing the whole list, since the order list now on top may
  // have a page of its own open.
  EXPECT_EQ(std::count(devices.analytics.openPages.begin(), devices.analytics.openPages.end(), "Alipay"), 0);
  screen.stack().pop(false);
  settle();
  EXPECT_EQ(devices.analytics.openPages, std::vector<std::string>{"Alipay"});
}

TEST_F(CheckoutTest, AWholeCheckoutLeavesNoSecretInTheLog) {
  checkout(fromPlacing("12.50", 3));
  ASSERT_TRUE(tapWay("支付宝钱包"));
  settle();
  // Makes sure a payment was really signed and handed over; without one, the searches below would
  // succeed on a log that had nothing to hide.
  ASSERT_EQ(devices.payment.orders.size(), 1u);
  const std::string log = app().log().text();
  const std::string key = TestKey::ofBits(1024).base64();
  const auto fields = lastOrderFields();
  // Searches for 40 characters from inside the key, so a copy with its beginning cut off would
  // still be found.
  EXPECT_EQ(log.find(key.substr(20, 40)), std::string::npos);
  EXPECT_EQ(log.find("PrivateKey"), std::string::npos);
  EXPECT_EQ(log.find("out_trade_no"), std::string::npos);
  EXPECT_EQ(log.find(fields.at("sign").substr(0, 40)), std::string::npos);
  // Escaping changes some characters of a signature, so it is looked for both as sent and in its
  // plain form.
  EXPECT_EQ(log.find(unescaped(fields.at("sign")).substr(0, 40)), std::string::npos);
  EXPECT_EQ(log.find("resultStatus"), std::string::npos);
}

}  // namespace
}  // namespace qzv::test
