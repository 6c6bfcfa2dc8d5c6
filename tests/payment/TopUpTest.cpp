/*
 * Drives a top-up or a group fee from the typed amount through the choice of pay way to the
 * payment and what follows it. The server's replies and the device's payment result are scripted
 * beforehand, so a test sets them before the tap that needs them, settles, and then reads the
 * screen, the requests sent and the orders handed to the payment device. A "cz" payment ends on
 * the success page, while "group" and "custom" payments also send a join and return to a board
 * below.
 */
#include "payment/PocketPayBoard_iPhone.h"
#include "payment/PocketPaySuccessBoard_iPhone.h"
#include "payment/PocketPayTypeBoard_iPhone.h"

#include "common/BoardKinds.h"
#include "common/BoardOpening.h"
#include "common/OpenGroupFeePayment.h"
#include "orders/OrderModel.h"
#include "platform/api/ApiMessage.h"
#include "social/FindModel.h"
#include "tests/payment/PaymentScreens.h"
#include "tests/payment/TestKeys.h"
#include "tests/support/ui/PendingPageBoard.h"

namespace qzv::test {
namespace {

class TopUpTest : public PaymentScreens {
 protected:
  // Default replies for the path where everything succeeds: the deposit record names trade D77 and
  // the join is accepted. A test replaces one by answering the same method again.
  TopUpTest() {
    server.answerJson("qzv.deposit.records.add", success({{"trade_no", "D77"}}));
    server.answerJson("qzv.group.member.add", success());
  }
  // The pay ways for `price` of `type` above a first board of `belowKind`.
  PocketPayTypeBoard_iPhone* payWays(const std::string& price, const std::string& type = "cz",
                                     std::string_view belowKind = {}) {
    // The first board gives the pay page something to return to. With an empty `belowKind` it
    // carries no added kind, which is enough for a plain top-up.
    auto first = Board::make<PendingPageBoard>(app(), "群");
    if (!belowKind.empty()) first->addKind(std::string(belowKind));
    screen.open(first);
    settle();
    auto board = openBoard(app(), OpenGroupFeePayment{.gid = "501", .type = type, .price = price});
    screen.stack().push(board, false);
    settle();
    // The result is a plain pointer without ownership, so it is good only while the screen stack
    // holds the board. It is null if the opened board is of another type, and the test's later
    // comparison with the top board would then fail.
    return dynamic_cast<PocketPayTypeBoard_iPhone*>(board.get());
  }
};

TEST_F(TopUpTest, TheAmountIsCheckedAsTyped) {
  struct Case {
    std::string typed;
    std::string tip;     // "" when it passes
    std::string passed;  // the price handed on
  };
  // The cases bracket the accepted form: ten digits before the point pass and eleven do not, two
  // decimals pass and three do not, and a bare trailing point is refused. Spaces around the amount
  // are dropped, so " 50 " goes on as "50", but a leading zero is kept, so "05.5" goes on
  // unchanged.
  const std::vector<Case> cases = {
      {"", "金额不能为空！", ""},          {"  ", "金额不能为空！", ""},
      {"0.99", "金额不能小于1元！", ""},   {"1", "", "1"},
      {"1.234", "请输入正确的金额！", ""}, {"12345678901", "请输入正确的金额！", ""},
      {"1.", "请输入正确的金额！", ""},    {" 50 ", "", "50"},
      {"05.5", "", "05.5"},                {"5a", "请输入正确的金额！", ""},
      {"1234567890.99", "", "1234567890.99"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.typed + "\"");
    server.clearRequests();
    auto amount = screen.open<PocketPayBoard_iPhone>();
    settle();
    screen.type("#phoneName", c.typed);
    ASSERT_TRUE(screen.tap("#commit"));
    settle();
    if (c.tip.empty()) {
      auto* ways = dynamic_cast<PocketPayTypeBoard_iPhone*>(screen.top());
      ASSERT_TRUE(ways);
      // Leaving the record request unanswered lets the test read the price that was sent without a
      // payment starting.
      server.answer("qzv.deposit.records.add", FakeReply::none());
      settle();
      ASSERT_TRUE(tapWay("支付宝钱包"));
      settle();
      EXPECT_EQ(lastField("qzv.deposit.records.add", "price"), c.passed);
      EXPECT_EQ(lastField("qzv.deposit.records.add", "wid"), "2");
    } else {
      EXPECT_EQ(tip(), c.tip);
      EXPECT_EQ(screen.top(), amount.get());
    }
  }
}

TEST_F(TopUpTest, ATopUpPaysACzOrderAndEachWayShowsOnceAfterComingBack) {
  // 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold. A price passed
  // through a float would come out as 16777216, so the checks below would catch it.
  auto* board = payWays("16777217");
  EXPECT_EQ(wayRows(), (std::vector<std::string>{"支付宝钱包", "微信支付"}));
  ASSERT_TRUE(tapWay("支付宝钱包"));
  settle();
  ASSERT_EQ(devices.payment.orders.size(), 1u);
  auto fields = lastOrderFields();
  EXPECT_EQ(fields["out_trade_no"], "CZ_D77");
  EXPECT_EQ(fields["subject"], "充值");
  EXPECT_EQ(fields["body"], "充值");
  EXPECT_EQ(fields["total_fee"], "16777217.00");
  const std::string& signedOrder = devices.payment.orders[0].orderString;
  // The signature covers the order text up to `&sign="`, so that prefix is cut out and verified
  // with the 1024-bit test key.
  EXPECT_TRUE(TestKey::ofBits(1024).verifies(signedOrder.substr(0, signedOrder.find("&sign=\"")), fields["sign"]));
  EXPECT_EQ(lastField("qzv.deposit.records.add", "price"), "16777217");

  auto* success = dynamic_cast<PocketPaySuccessBoard_iPhone*>(screen.top());
  ASSERT_TRUE(success);
  EXPECT_EQ(screen.text("#account"), "CZ_D77");
  EXPECT_EQ(screen.text("#price"), "￥16777217.00");
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  EXPECT_EQ(screen.top()->navigationItem().title(), "充提记录");

  screen.stack().popTo(*board, false);
  settle();
  // One request from opening the page and one from coming back to it. The two rows checked next
  // show that the second reply replaces the first list, since appending would give four.
  EXPECT_EQ(sent("qzv.payway.item.get"), 2u);
  EXPECT_EQ(wayRows(), (std::vector<std::string>{"支付宝钱包", "微信支付"}));
  EXPECT_EQ(app().log().text().find("CZ_D77"), std::string::npos);
}

TEST_F(TopUpTest, AWayWithoutItsIdOrARecordWithoutItsTradeIsAFailureAndPaysNothing) {
  struct Case {
    const char* what;
    Json ways;
    Json record;
  } cases[] = {
      {"a way without way_id", Json::array({{{"way_name", "支付宝钱包"}}}), success({{"trade_no", "D77"}})},
      {"a record without trade_no", Json(), success()},
      {"a record with a null trade_no", Json(), success({{"trade_no", nullptr}})},
      {"a record with an empty trade_no", Json(), success({{"trade_no", ""}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.ways.is_null()) server.answerJson("qzv.payway.item.get", success({{"payWayArray", c.ways}}));
    server.answerJson("qzv.deposit.records.add", c.record);
    auto* board = payWays("20");
    ASSERT_TRUE(tapWay("支付宝钱包"));
    settle();
    EXPECT_TRUE(devices.payment.orders.empty()) << "no payment for an order the server never named";
    EXPECT_EQ(screen.top(), board);
    EXPECT_EQ(tip(), "网络错误！");
    EXPECT_FALSE(screen.isLoadingTipShown());
    screen.advance(3);

    // The board still pays once the server names the trade.
    if (c.ways.is_null()) {
      server.answerJson("qzv.deposit.records.add", success({{"trade_no", "D78"}}));
      ASSERT_TRUE(tapWay("支付宝钱包"));
      settle();
      ASSERT_EQ(devices.payment.orders.size(), 1u);
      EXPECT_EQ(lastOrderFields()["out_trade_no"], "CZ_D78");
      // Emptied so that the next case's check for no orders does not see this one's payment.
      devices.payment.orders.clear();
    }
    // Puts back the full pay ways for the next case. The base class must be named because the
    // fixture's own payWays(), which opens the page, hides the one that builds the JSON.
    server.answerJson("qzv.payway.item.get", success({{"payWayArray", PaymentScreens::payWays()}}));
  }
}

TEST_F(TopUpTest, ThePaymentOutcomeDecidesWhereTheBoardGoes) {
  struct Case {
    std::string type;
    bool paid;
    std::string_view below;  // the kind of the board beneath
    bool returnsBelow;
  };
  const std::vector<Case> cases = {
      {"cz", true, {}, false},
      {"cz", false, {}, false},
      {"group", true, BoardKinds::groupFinder, true},
      {"group", false, BoardKinds::groupFinder, false},
      {"custom", true, BoardKinds::groupDetail, true},
      {"custom", false, BoardKinds::groupDetail, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type + (c.paid ? " paid" : " failed"));
    server.clearRequests();
    // The two result codes stand for the outcomes under test: 9000 leads to the paid path and 4000
    // to the failure tip.
    devices.payment.result = c.paid ? Json{{"resultStatus", "9000"}} : Json{{"resultStatus", "4000"}};
    // Set to true beforehand so the end of the loop can tell whether the flag was cleared: a paid
    // "custom" fee clears it, a paid "group" fee leaves it.
    app().shared<FindModel>().setLoaded(true);
    auto* board = payWays("50", c.type, c.below);
    ASSERT_TRUE(tapWay("支付宝钱包"));
    settle();
    settle();
    // A join belongs to a paid fee alone. A failed "group" payment sends none, and neither does a
    // paid "cz" top-up.
    const bool joins = c.paid && c.type != "cz";
    EXPECT_EQ(sent("qzv.group.member.add"), joins ? 1u : 0u);
    if (joins) {
      EXPECT_EQ(lastField("qzv.group.member.add", "gid"), "501");
    }
    if (!c.paid) {
      EXPECT_EQ(tip(), "充值失败!");
      EXPECT_EQ(screen.top(), board);
    } else if (c.type == "cz") {
      EXPECT_TRUE(dynamic_cast<PocketPaySuccessBoard_iPhone*>(screen.top()));
    } else {
      EXPECT_EQ(screen.top(), screen.stack().first());
      EXPECT_EQ(screen.stack().depth(), 1u);
      EXPECT_EQ(app().shared<FindModel>().loaded(), c.type != "custom");
    }
  }
}

TEST_F(TopUpTest, AGroupFeeReturnsToTheGroupPageTheJoinStartedFrom) {
  for (std::string_view kind : {BoardKinds::groupDetail, BoardKinds::groupFinder}) {
    SCOPED_TRACE(kind);
    devices.payment.result = Json{{"resultStatus", "9000"}};
    const std::string type = kind == BoardKinds::groupDetail ? "custom" : "group";
    auto first = Board::make<PendingPageBoard>(app(), "群A");
    first->addKind(std::string(kind));
    screen.open(first);
    // Two boards of the same kind are on the stack, with a member page between them and the pay
    // page on top, four boards in all. The return must stop at the nearer one, so three remain;
    // going on to the first board would leave one.
    auto second = Board::make<PendingPageBoard>(app(), "群B");
    second->addKind(std::string(kind));
    screen.stack().push(Board::make<PendingPageBoard>(app(), "成员"), false);
    screen.stack().push(second, false);
    screen.stack().push(openBoard(app(), OpenGroupFeePayment{.gid = "502", .type = type, .price = "50"}), false);
    settle();
    ASSERT_TRUE(tapWay("支付宝钱包"));
    settle();
    settle();
    EXPECT_EQ(screen.top(), second.get());
    EXPECT_EQ(screen.stack().depth(), 3u);
  }
}

TEST_F(TopUpTest, AFeePaidButNotJoinedSendsOnlyTheJoinAgain) {
  // The payment itself succeeds here and the join after it gets a 500, so the fee is already paid
  // when the error tip shows.
  server.answer("qzv.group.member.add", FakeReply::withStatus(500, ""));
  auto* board = payWays("12.50", "custom", BoardKinds::groupDetail);
  ASSERT_TRUE(tapWay("支付宝钱包"));
  settle();
  settle();
  EXPECT_EQ(tip(), "网络错误！");
  EXPECT_FALSE(screen.isLoadingTipShown());
  EXPECT_EQ(screen.top(), board);

  server.answerJson("qzv.group.member.add", success());
  ASSERT_TRUE(tapWay("支付宝钱包"));
  settle();
  settle();
  // Totals over both taps: the first sent a record, an order and a join, and the second added just
  // a join. A second record or order would mean charging the fee twice.
  EXPECT_EQ(sent("qzv.deposit.records.add"), 1u);
  EXPECT_EQ(devices.payment.orders.size(), 1u);
  EXPECT_EQ(sent("qzv.group.member.add"), 2u);
  EXPECT_EQ(screen.stack().depth(), 1u);
}

TEST_F(TopUpTest, OneTopUpAtATimeAndOnlyItsOwnReplies) {
  server.answer("qzv.deposit.records.add", FakeReply::none());
  auto* board = payWays("50");
  ASSERT_TRUE(tapWay("支付宝钱包"));
  // The second tap comes before anything has settled, and the record request will get no reply, so
  // it must be ignored while the first payment is under way.
  ASSERT_TRUE(tapWay("支付宝钱包"));
  settle();
  EXPECT_EQ(sent("qzv.deposit.records.add"), 1u);
  EXPECT_TRUE(board->isPaying());

  // Another board's configuration request starts nothing here.
  app().shared<OrderModel>().getAlipayDetailConfig();
  settle();
  EXPECT_TRUE(devices.payment.orders.empty());
  EXPECT_EQ(sent("qzv.alipay.item.get"), 1u);

  // Cancelling stands in for a request that ends without a reply, and it must release the paying
  // state or no later tap could pay.
  for (auto& message : board->messagesInFlight()) message->cancel();
  settle();
  EXPECT_FALSE(board->isPaying());
  // The other pay way adds no deposit record, so the count stays at the one sent earlier.
  ASSERT_TRUE(tapWay("微信支付"));
  settle();
  EXPECT_EQ(sent("qzv.deposit.records.add"), 1u);
  EXPECT_EQ(tip(), "");
}

}  // namespace
}  // namespace qzv::test
