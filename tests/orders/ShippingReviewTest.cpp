// Shipping an order and confirming its receipt with a review.
#include "orders/AcceptMarketBoard_iPhone.h"
#include "orders/OrderModel.h"
#include "orders/SendMarketBoard_iPhone.h"
#include "platform/ui/wheel/WheelPicker.h"
#include "tests/orders/OrderFollowUpScreens.h"
#include "tests/support/ui/PendingPageBoard.h"

namespace qzv::test {
namespace {

constexpr const char* logistics = "qzv.logistics.item.get";
constexpr const char* ship = "qzv.order.ship.add";
constexpr const char* review = "qzv.confirm.eval.add";

class ShippingTest : public OrderFollowUpScreens {
 protected:
  // The second id is text while the others are numbers, so choosing that company checks that
  // either form can be sent.
  static Json companies() {
    return success({{"logisticsArray", Json::array({{{"logis_id", 1}, {"logis_name", "顺丰快递"}},
                                                    {{"logis_id", "2"}, {"logis_name", "中通快递"}},
                                                    {{"logis_id", 3}, {"logis_name", "圆通物流"}}})}});
  }
  // Puts a page underneath first, so that a successful shipment has something to pop back to. The
  // list is scripted before the board is pushed because the board asks for it on its own.
  SendMarketBoard_iPhone* openShipping(const Json& list = companies()) {
    open(Board::make<PendingPageBoard>(app(), "我的订单"));
    server.answerJson(logistics, list);
    auto board = Board::make<SendMarketBoard_iPhone>(app(), "S1");
    screen.stack().push(board, false);
    settle();
    return board.get();
  }
  // Covers the board and uncovers it again, which closes an open wheel and makes the board ask for
  // the company list a second time.
  void leaveAndReturn() {
    screen.stack().push(Board::make<PendingPageBoard>(app(), "别处"), false);
    settle();

    screen.stack().pop(false);
    settle();
  }
};

TEST_F(ShippingTest, TheChooserTakesTheTurnedRowOnlyOnConfirm) {
  auto* board = openShipping();
  EXPECT_EQ(screen.text("#type"), "顺丰快递");
  ASSERT_TRUE(screen.tap("#typeButton"));
  settle();
  ASSERT_NE(screen.wheel(), nullptr);
  EXPECT_EQ(screen.wheel()->numberOfRows(0), 3);
  // Each company's label is a quarter of the board wide, in the middle.
  View* column = screen.find("#wheel0");
  ASSERT_NE(column, nullptr);
  const View* first = nullptr;
  // The label is found by its text because the column's other subviews are of no interest here.
  for (const auto& row : column->subviews())
    if (row->text() == "顺丰快递") first = row.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->frame().width, board->view()->frame().width / 4);
  EXPECT_EQ(first->frame().x + first->frame().width / 2, column->frame().width / 2);
  ASSERT_TRUE(screen.spinWheel(0, 2));
  // Turning the wheel moves the selected row at once, while the label waits for the confirmation.
  // The two therefore differ here: row 2 is selected but the first company is shown.
  EXPECT_EQ(board->logisticsSelected(), 2);
  EXPECT_EQ(screen.text("#type"), "顺丰快递");
  // Leaving without "确定": neither the shown nor the sent company changes.
  leaveAndReturn();
  EXPECT_EQ(screen.wheel(), nullptr);
  EXPECT_EQ(sent(logistics), 2u);
  // The new list is taken at the turned row.
  EXPECT_EQ(screen.text("#type"), "圆通物流");
  ASSERT_TRUE(screen.tap("#typeButton"));
  settle();
  ASSERT_TRUE(screen.spinWheel(0, 1));
  ASSERT_TRUE(screen.tap("#wheelDone"));
  screen.advance(1);
  EXPECT_EQ(screen.text("#type"), "中通快递");
  EXPECT_EQ(screen.wheel(), nullptr);
  server.answerJson(ship, success({{"result", "1"}}));
  // Blanks and line breaks are trimmed at the ends only; the one inside the number stays, giving
  // "ZT 100".
  screen.type("#number", "  ZT 100\n ");
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  EXPECT_EQ(lastField(ship, "logis_id"), "2");
  EXPECT_EQ(lastField(ship, "logis_num"), "ZT 100");
  EXPECT_EQ(lastField(ship, "order_num"), "S1");
}

TEST_F(ShippingTest, CommitChecksTheNumberAndTheCompanyAndSendsOnce) {
  struct Case {
    const char* name;
    Json list;
    const char* number;
    const char* tip;
  };
  // Each case breaks one condition: the blank number comes with a full company list, and the
  // missing companies come with a valid number.
  for (const Case& c : {Case{"blank", companies(), " \n ", "订单号不能为空！"},
                        Case{"empty list", success({{"logisticsArray", Json::array()}}), "SF1", "请选择物流公司！"},
                        Case{"list refused", envelope("Failure", "系统繁忙"), "SF1", "请选择物流公司！"}}) {
    SCOPED_TRACE(c.name);
    openShipping(c.list);
    screen.type("#number", c.number);
    ASSERT_TRUE(screen.tap("#commit"));
    settle();
    EXPECT_EQ(tip(), c.tip);
    EXPECT_EQ(sent(ship), 0u);
  }
  openShipping(success({{"logisticsArray", Json::array()}}));
  EXPECT_EQ(screen.text("#type"), "请选择物流公司");

  openShipping();
  // Without a reply the first shipment stays in flight, so the second tap meets a busy board and
  // must not send.
  server.answer(ship, FakeReply::none());
  screen.type("#number", "SF1");
  ASSERT_TRUE(screen.tap("#commit"));
  EXPECT_TRUE(screen.isLoadingTipShown());
  screen.tap("#commit");
  settle();
  EXPECT_EQ(sent(ship), 1u);
}

TEST_F(ShippingTest, TheShipReplyPopsOnlyWithAResult) {
  struct Case {
    const char* name;
    FakeReply reply;
    const char* tip;
    bool pops;
  };
  for (const Case& c : {Case{"result 0", FakeReply::json(success({{"result", "0"}})), "发货失败", false},
                        Case{"refused", FakeReply::json(envelope("Failure", "订单状态已变更")), "", false},
                        Case{"failed", FakeReply::withStatus(500, ""), "网络错误！", false},
                        Case{"result 1", FakeReply::json(success({{"result", "1"}})), "", true}}) {
    SCOPED_TRACE(c.name);
    openShipping();
    // Set beforehand so that a change shows. A shipment that went through clears the flag, and the
    // three other outcomes leave it set.
    app().shared<OrderModel>().setLoaded(true);
    server.answer(ship, c.reply);
    screen.type("#number", "SF1");
    ASSERT_TRUE(screen.tap("#commit"));
    settle();
    EXPECT_EQ(tip(), c.tip);
    EXPECT_EQ(top<SendMarketBoard_iPhone>() == nullptr, c.pops);
    EXPECT_EQ(ordersLoaded(), !c.pops);
    EXPECT_EQ(events("clickSendWears").size(), c.pops ? 1u : 0u);
  }
}

class ReviewTest : public OrderFollowUpScreens {
 protected:
  AcceptMarketBoard_iPhone* openReview(const Json& more = Json::object()) {
    open(Board::make<PendingPageBoard>(app(), "订单详情"));
    auto board = Board::make<AcceptMarketBoard_iPhone>(app(), makeOrder("R1", 3, "1", more));
    screen.stack().push(board, false);
    settle();
    return board.get();
  }
  // Forty presses are enough to remove the longest text a previous case has left, so cases can
  // share one board.
  void write(const std::string& text) {
    screen.tap("#acticeTitle");
    for (int i = 0; i < 40; ++i) screen.pressBackspace();
    screen.typeKeys(text);
  }
  void send() {
    tapBar(BarSide::right);
    settle();
  }
};

TEST_F(ReviewTest, TheSummaryShowsTheOrderAsSent) {
  openReview({{"product", {{"product_name", "复古石英腕表"}, {"product_price", "459.0"}, {"product_imgs", Json::array()}}},
              {"product_num", "1"}});
  EXPECT_EQ(screen.text("#name"), "复古石英腕表");
  // The price is shown as the text that came, with "459.0" not padded to two decimals, followed by
  // the quantity.
  EXPECT_EQ(screen.text("#price"), "￥459.0x1");
  EXPECT_EQ(screen.text("#date"), "下单日期：2015-12-28 10:12:00");
}

TEST_F(ReviewTest, SendingChecksTheStarsAndTheLengthInUtf16Units) {
  auto* board = openReview();
  struct Case {
    const char* name;
    const char* star;
    std::string text;
    const char* tip;
  };
  // One character of four UTF-8 bytes that takes two UTF-16 units. Four of them and a letter make
  // 9 units and are refused, although they are 17 bytes; five make 10 and are accepted, although
  // they are just 5 characters.
  const std::string emoji = "\xF0\x9F\x98\x80";
  // The case without a star has to come first, because a tapped star stays chosen on the shared
  // board. In "nine" the blanks must not count: with them the text would have 13 units and pass.
  for (const Case& c : {Case{"no star", nullptr, "这件商品质量非常好的呢", "请选择分数"},
                        Case{"blank", "#three", "   ", "内容不能为空"},
                        Case{"nine", "#three", "  一二三四五六七八九  ", "内容不能少于10个字"},
                        Case{"four emoji and a letter", "#three", emoji + emoji + emoji + emoji + "a", "内容不能少于10个字"}}) {
    SCOPED_TRACE(c.name);
    if (c.star) screen.tap(c.star);
    write(c.text);
    send();
    EXPECT_EQ(tip(), c.tip);
    EXPECT_EQ(sent(review), 0u);
  }
  // Result 0 counts as a failed send, which keeps the board open so that both texts can go out
  // from it.
  server.answerJson(review, success({{"result", "0"}}));
  for (const std::string& text : {std::string("  一二三四五六七八九十  "), emoji + emoji + emoji + emoji + emoji}) {
    write(text);
    send();
    EXPECT_EQ(tip(), "发送失败！");
  }
  ASSERT_EQ(sent(review), 2u);
  EXPECT_EQ(server.requestsFor(review)[0].field("content") ? *server.requestsFor(review)[0].field("content") : "",
            "一二三四五六七八九十");
  EXPECT_FALSE(board->isSending());
}

TEST_F(ReviewTest, TheLastStarTappedIsTheScore) {
  auto* board = openReview();
  screen.tap("#five");
  screen.tap("#three");
  EXPECT_EQ(board->score(), "3");
  server.answerJson(review, success({{"result", "1"}}));
  // Twelve units with the commas, so the length check lets it through.
  write("表很好看，走时准确，推荐");
  send();
  EXPECT_EQ(lastField(review, "score"), "3");
  EXPECT_EQ(lastField(review, "order_num"), "R1");
  EXPECT_EQ(lastField(review, "buyer_id"), "10001");
  EXPECT_EQ(top<AcceptMarketBoard_iPhone>(), nullptr);
  EXPECT_EQ(events("clickAcceptWears").size(), 1u);
}

TEST_F(ReviewTest, ATapWhileSendingIsIgnoredAndAFailureLetsTheBuyerSendAgain) {
  auto* board = openReview();
  screen.tap("#four");
  write("表很好看，走时准确，推荐");
  server.answer(review, FakeReply::withStatus(500, ""));
  // Not settled before the second tap, so that tap arrives while the first review is still being
  // sent.
  tapBar(BarSide::right);
  EXPECT_TRUE(board->isSending());
  tapBar(BarSide::right);
  settle();
  EXPECT_EQ(sent(review), 1u);
  EXPECT_EQ(tip(), "发送失败！");
  EXPECT_FALSE(board->isSending());
  struct Case {
    const char* name;
    FakeReply reply;
    const char* tip;
  };
  for (const Case& c : {Case{"refused", FakeReply::json(envelope("Failure", "订单未发货")), ""},
                        Case{"result 0", FakeReply::json(success({{"result", 0}})), "发送失败！"}}) {
    SCOPED_TRACE(c.name);
    // Set again for each case because both replies clear it. This differs from shipping, where a
    // refusal or a result 0 leaves the flag set.
    app().shared<OrderModel>().setLoaded(true);
    server.answer(review, c.reply);
    send();
    EXPECT_EQ(tip(), c.tip);
    EXPECT_FALSE(board->isSending());
    EXPECT_FALSE(ordersLoaded());
    EXPECT_NE(top<AcceptMarketBoard_iPhone>(), nullptr);
  }
  // One from the failed send, the ignored tap adding none, and one from each of the two cases.
  EXPECT_EQ(sent(review), 3u);
}

}  // namespace
}  // namespace qzv::test
