// Order placing: the quantity, the exact total, the delivery address and
// the replies of the order-add call.
#include "common/BoardOpening.h"
#include "common/OpenOrderPlacing.h"
#include "common/OpenProduct.h"
#include "market/WearsModel.h"
#include "orders/MarketOrderAddrBoard_iPhone.h"
#include "orders/MarketOrderBoard_iPhone.h"
#include "orders/OrderController.h"
#include "orders/OrderModel.h"
#include "payment/AlipayBoard_iPhone.h"
#include "payment/CheckoutLine.h"
#include "platform/api/ApiMessage.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"
#include "tests/orders/OrderScreens.h"

#include <cmath>

namespace qzv::test {
namespace {

// The price is text and the stock a number. `isVirtual` lands in "cata_virtual", where the default
// 0 means goods that need a delivery address.
Json product(const char* price, int stock, int isVirtual = 0) {
  return {{"product_id", 501}, {"product_name", "真丝连衣裙"}, {"product_price", price}, {"product_number", stock},
          {"product_imgs", Json::array()}, {"cata", {{"cata_virtual", isVirtual}}}, {"user", {{"user_id", 20002}}}};
}

// The extra price is added to each unit, not once per order: with a price of 10.00, three units
// cost 3 x (10.00 + 2.50) = 37.50.
const Json option = {{"extra_id", 41}, {"extra_name", "大号"}, {"extra_price", "2.50"}};

class OrderPlacingTest : public OrderScreens {
 protected:
  // Opens order placing on a fresh stack, so a test may call it repeatedly. The returned pointer
  // does not own the board and is good only while that stack is shown.
  MarketOrderBoard_iPhone* place(Json marketData, Json addresses = sampleAddresses(), Json extra = Json()) {
    auto board = openBoard(app(), OpenOrderPlacing{std::move(marketData), std::move(addresses), std::move(extra)});
    return open(std::dynamic_pointer_cast<MarketOrderBoard_iPhone>(board));
  }
  // Types `text` into the quantity field and presses return.
  void typeNumber(const std::string& text) {
    clearNumber();
    screen.type("#number", text);
    screen.pressReturn();
    settle();
  }
  // Eight presses are more than the longest quantity these tests leave in the field, so it ends up
  // empty. Return is not pressed, which leaves the text uncommitted.
  void clearNumber() {
    screen.tap("#number");
    for (int i = 0; i < 8; ++i) screen.pressBackspace();
  }
};

TEST_F(OrderPlacingTest, TheQuantityStaysWithinOneAndTheStock) {
  auto* board = place(product("10.00", 3));
  EXPECT_TRUE(screen.tap("#minus"));
  EXPECT_EQ(board->number(), 1);
  EXPECT_EQ(screen.text("#number"), "1");
  // From 1, two taps reach the stock of 3 without an alert; the third tap below is refused and
  // leaves the quantity, the field and the total as they were.
  screen.tap("#add");
  screen.tap("#add");
  EXPECT_EQ(screen.text("#number"), "3");
  EXPECT_EQ(confirmAlert(), "");
  screen.tap("#add");
  EXPECT_EQ(confirmAlert(), "商品数量不能大于库存");
  EXPECT_EQ(board->number(), 3);
  EXPECT_EQ(screen.text("#number"), "3");
  EXPECT_EQ(screen.text("#total"), "合计：￥30.00");
}

TEST_F(OrderPlacingTest, ATypedQuantityIsTakenByTheReturnKey) {
  struct Case {
    std::string typed;
    int number;
    std::string shown;
    bool alerted;
  };
  auto* board = place(product("10.00", 10));
  // All cases run on one board, so each starts from the quantity before it: "05" follows 5 and
  // still ends at 1, which shows a reset and not a kept value. A leading plus is accepted, a
  // leading zero is not, and "50" is cut to the stock of 10 without an alert.
  for (const Case& c : {Case{"+5", 5, "5", false}, Case{"05", 1, "1", true}, Case{"0", 1, "1", true},
                        Case{"-1", 1, "1", true}, Case{"abc", 1, "1", true}, Case{"50", 10, "10", false},
                        Case{"10", 10, "10", false}}) {
    SCOPED_TRACE(c.typed);
    typeNumber(c.typed);
    EXPECT_EQ(board->number(), c.number);
    EXPECT_EQ(screen.text("#number"), c.shown);
    EXPECT_EQ(confirmAlert(), c.alerted ? "请输入正确的数量！" : "");
  }
}

TEST_F(OrderPlacingTest, TheTotalIsExact) {
  struct Case {
    const char* price;
    Json extra;
    int number;
    const char* total;
  };
  // 0.10 x 3 is the sum that binary floating point gets slightly wrong. In the last case
  // 92233720368547758.07 is 9223372036854775807 cents, the largest signed 64-bit value, so
  // doubling it has no result and only the caption is shown.
  for (const Case& c : {Case{"10.00", option, 3, "合计：￥37.50"}, Case{"12345678.91", Json(), 3, "合计：￥37037036.73"},
                        Case{"0.10", Json(), 3, "合计：￥0.30"},
                        // Past the range: the reply's own text or none, never a wrapped sum.
                        Case{"99999999999999999", Json(), 1, "合计：99999999999999999"},
                        Case{"92233720368547758.07", Json(), 2, "合计："}}) {
    SCOPED_TRACE(c.total);
    place(product(c.price, 10), sampleAddresses(), c.extra);
    // The quantity starts at 1, so one tap fewer than the wanted number is needed; the stock of 10
    // leaves room for it.
    for (int i = 1; i < c.number; ++i) screen.tap("#add");
    EXPECT_EQ(screen.text("#total"), c.total);
  }
}

TEST_F(OrderPlacingTest, NextTakesTheTypedQuantityWithoutReturn) {
  server.answerJson("qzv.order.item.add", success({{"order_num", "Q2026"}, {"result", 1}}));
  place(product("10.00", 10));
  clearNumber();
  screen.type("#number", "4");
  // Return was never pressed, so the tap itself has to commit the "4" before the order is sent.
  EXPECT_TRUE(tapBar(BarSide::right));
  settle();
  EXPECT_EQ(lastField("qzv.order.item.add", "num"), "4");

  // An invalid text resets to 1 with its alert and sends nothing.
  server.clearRequests();
  place(product("10.00", 10));
  clearNumber();
  screen.type("#number", "abc");
  tapBar(BarSide::right);
  settle();
  EXPECT_EQ(confirmAlert(), "请输入正确的数量！");
  EXPECT_TRUE(server.requestsFor("qzv.order.item.add").empty());
}

TEST_F(OrderPlacingTest, TheAddressIsThePickedOneElseTheFirstElseNone) {
  // Picked in the picker: its id is sent even without a list.
  auto* board = place(product("10.00", 10), Json::array());
  EXPECT_TRUE(screen.isVisible("#defaultTips"));
  server.answerJson("qzv.user.address.get", success({{"userAddressArray", sampleAddresses()}}));
  screen.tap("#addrButton");
  settle();
  ASSERT_TRUE(top<MarketOrderAddrBoard_iPhone>());
  // The second row.
  auto* list = dynamic_cast<ListView*>(screen.find("#info"));
  ASSERT_TRUE(list && list->cellAt(1));
  Rect row = list->cellAt(1)->frameInWindow();
  screen.tapAt({row.x + 160, row.y + 30});
  settle();
  EXPECT_EQ(top<MarketOrderBoard_iPhone>(), board);
  EXPECT_EQ(screen.text("#addrName"), "林涛");
  // A picked address shows its areas and street joined with semicolons. An unpicked one, further
  // down, shows the area names with their commas and no street.
  EXPECT_EQ(screen.text("#addrTitle"), "上海;上海;浦东新区;世纪大道 100 号");
  EXPECT_TRUE(screen.isVisible("#addrDefault"));
  EXPECT_FALSE(screen.isVisible("#defaultTips"));
  server.answerJson("qzv.order.item.add", success({{"order_num", "Q1"}, {"result", 1}}));
  tapBar(BarSide::right);
  settle();
  EXPECT_EQ(lastField("qzv.order.item.add", "aid"), "32");

  // Nothing picked: the first address, its area names alone as listed.
  settings().remove("selectAddr");
  place(product("10.00", 10));
  EXPECT_EQ(screen.text("#addrTitle"), "浙江,杭州,西湖区");
  EXPECT_FALSE(screen.isVisible("#addrDefault"));
  tapBar(BarSide::right);
  settle();
  EXPECT_EQ(lastField("qzv.order.item.add", "aid"), "31");

  // None: the prompt, then "地址不能为空！" and nothing sent.
  server.clearRequests();
  place(product("10.00", 10), Json::array());
  EXPECT_TRUE(screen.isVisible("#defaultTips"));
  tapBar(BarSide::right);
  EXPECT_EQ(tip(), "地址不能为空！");
  EXPECT_TRUE(server.requestsFor("qzv.order.item.add").empty());
}

TEST_F(OrderPlacingTest, VirtualGoodsCollapseTheAddressAndSendNone) {
  server.answerJson("qzv.order.item.add", success({{"order_num", "V1"}, {"result", 1}}));
  place(product("10.00", 10, 1));
  EXPECT_EQ(screen.frame("#addrRow").size().height, 0);
  // A message of blanks alone counts as no message, so the field is left out of the request and
  // reads as "(none)", just like the address id.
  screen.type("#evals", "  ");
  tapBar(BarSide::right);
  settle();
  EXPECT_EQ(lastField("qzv.order.item.add", "aid"), "(none)");
  EXPECT_EQ(lastField("qzv.order.item.add", "buyer_msg"), "(none)");
}

TEST_F(OrderPlacingTest, TheRepliesOfTheOrder) {
  struct Case {
    std::string what;
    FakeReply reply;
    std::string tip;
  };
  const std::vector<Case> cases = {
      {"result 0", FakeReply::json(success({{"order_num", "Q0"}, {"result", 0}})), "订单添加失败！"},
      {"refused", FakeReply::json(envelope("Fail", "商品已下架")), "商品已下架"},
      {"failed", FakeReply::withStatus(500, ""), "请求失败！"},
      // Made, but without the number the checkout pays.
      {"no order_num", FakeReply::json(success({{"result", 1}})), "请求失败！"},
      {"a null order_num", FakeReply::json(success({{"order_num", nullptr}, {"result", 1}})), "请求失败！"},
  };
  // Each reply gets a new board. Whatever went wrong, the loading tip must go and the board must
  // stay on top so that the buyer can try again; a reply with result 1 but no usable order number
  // counts as a failure too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.answer("qzv.order.item.add", c.reply);
    auto* board = place(product("10.00", 10));
    tapBar(BarSide::right);
    settle();
    EXPECT_EQ(tip(), c.tip);
    EXPECT_FALSE(screen.isLoadingTipShown());
    EXPECT_EQ(top<MarketOrderBoard_iPhone>(), board);
  }

  // Cancelled: the board's own text.
  server.answer("qzv.order.item.add", FakeReply::none());
  place(product("10.00", 10));
  tapBar(BarSide::right);
  settle();
  tapBar(BarSide::right);  // a second tap while in flight sends nothing
  // Requests are not cleared between the cases: five cases sent one each and the unanswered order
  // adds one, which makes six. A seventh would mean that the second tap got through.
  EXPECT_EQ(server.requestsFor("qzv.order.item.add").size(), cases.size() + 1);
  // Cancelled through the shared model and not by removing the board, so the board is still there
  // to show its own text.
  for (auto& message : app().shared<OrderModel>().messagesInFlight()) message->cancel();
  settle();
  EXPECT_EQ(tip(), "请求订单添加已取消！");
  EXPECT_FALSE(screen.isLoadingTipShown());
}

TEST_F(OrderPlacingTest, AMadeOrderOpensTheCheckoutWithItsRequest) {
  server.answerJson("qzv.order.item.add", success({{"order_num", "Q2026"}, {"result", 1}}));
  place(product("10.00", 10), sampleAddresses(), option);
  screen.tap("#add");
  screen.type("#evals", " 请尽快发货 ");
  tapBar(BarSide::right);
  settle();
  auto* checkout = top<AlipayBoard_iPhone>();
  ASSERT_TRUE(checkout);
  EXPECT_EQ(checkout->request().orderNum, "Q2026");
  EXPECT_EQ(checkout->request().number, 2);
  EXPECT_EQ(checkout->request().msg, "请尽快发货");
  EXPECT_EQ(textAt(checkout->request().extraData, "extra_id"), "41");
  // Two units at 10.00 + 2.50 come to 25.00, or 2500 cents, so the checkout has received the
  // price, the option and the quantity.
  EXPECT_EQ(CheckoutLine(checkout->request()).total(), std::optional(Money::fromCents(2500)));
  EXPECT_EQ(lastField("qzv.order.item.add", "eid"), "41");
  EXPECT_EQ(lastField("qzv.order.item.add", "buyer_msg"), "请尽快发货");
}

TEST_F(OrderPlacingTest, TheCheckoutsSetUpSurvivesOrderPlacingUnloading) {
  server.answerJson("qzv.order.item.add", success({{"order_num", "Q2026"}, {"result", 1}}));
  // Left unanswered while the payment ways are answered, so that exactly one request of the
  // checkout is pending later on.
  server.answer("qzv.alipay.item.get", FakeReply::none());
  server.answerJson("qzv.payway.item.get", success({{"payWayArray", {{{"pay_id", 1}, {"pay_name", "余额支付"}}}}}));
  // A weak pointer, so the test itself does not keep order placing alive and can see it released.
  std::weak_ptr<SignalResponder> placing = place(product("10.00", 10))->weak_from_this();
  tapBar(BarSide::right);
  settle();
  auto* shown = top<AlipayBoard_iPhone>();
  ASSERT_TRUE(shown);
  // Keeps the checkout alive once the stack is replaced; the pending message can then still be
  // matched to its sender.
  std::shared_ptr<SignalResponder> checkout = shown->shared_from_this();
  ASSERT_EQ(server.pendingCount(), 1u);

  // The stack with order placing goes; the checkout's request stays.
  open(Board::make<MarketOrderAddrBoard_iPhone>(app()));
  EXPECT_TRUE(placing.expired());
  auto inFlight = app().shared<OrderModel>().messagesInFlight();
  ASSERT_EQ(inFlight.size(), 1u);
  EXPECT_EQ(inFlight[0]->name(), OrderController::getAlipayConfig.messageName());
  EXPECT_TRUE(inFlight[0]->sentBy(shown));
  // No answer will come, so time alone ends the request. It must end as failed, since a
  // cancellation would mean that the other board's unloading had taken it down.
  screen.advance(301);
  EXPECT_TRUE(inFlight[0]->failed());
}

TEST_F(OrderPlacingTest, TheMessageViewRisesAboveTheKeyboardAndComesBack) {
  auto* board = place(product("10.00", 10));
  const Rect message = screen.frame("#evals");
  screen.tap("#evals");
  settle();
  // Its top plus 32 against the view's height less 256.
  const Points expected = std::trunc(message.y + 32 - (board->view()->bounds().height - 256));
  // Makes sure the field really lies low enough to need a shift. For example, a top of 300 in a
  // view 480 high gives 300 + 32 - 224 = 108, and the view moves to -108.
  ASSERT_GE(expected, 1);
  EXPECT_EQ(board->view()->frame().y, -expected);
  app().shared<KeyboardMonitor>().endEditing();
  settle();
  EXPECT_EQ(board->view()->frame().y, 0);
}

TEST_F(OrderPlacingTest, TheProductRowHasTheProductPageAskAgain) {
  // Set beforehand so that the reset caused by the tap can be seen at the end.
  app().shared<WearsModel>().setLoaded(true);
  std::string opened;
  // Takes over the opening of a product to record the id asked for. It returns the address picker
  // just to have a board to show, which is why an address reply is scripted below.
  registerOpener<OpenProduct>(app(), [&opened](Application& app, const OpenProduct& request) {
    opened = request.pid;
    return Board::make<MarketOrderAddrBoard_iPhone>(app);
  });
  server.answerJson("qzv.user.address.get", success({{"userAddressArray", Json::array()}}));
  place(product("10.00", 10));
  EXPECT_TRUE(screen.tap("#productButton"));
  settle();
  EXPECT_EQ(opened, "501");
  EXPECT_FALSE(app().shared<WearsModel>().loaded());
}

}  // namespace
}  // namespace qzv::test
