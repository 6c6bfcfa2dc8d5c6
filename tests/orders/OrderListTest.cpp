// The order list: when it asks for a page, its rows, its own changes and
// what it opens.
#include "common/BoardOpening.h"
#include "common/OpenOrderList.h"
#include "common/OpenProduct.h"
#include "market/WearsModel.h"
#include "orders/AcceptMarketBoard_iPhone.h"
#include "orders/ActivistModel.h"
#include "orders/OrderBoard_iPhone.h"
#include "orders/OrderDetailBoard_iPhone.h"
#include "orders/OrderModel.h"
#include "orders/SendMarketBoard_iPhone.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "tests/orders/OrderFollowUpScreens.h"
#include "tests/support/ui/PendingPageBoard.h"

#include <functional>

namespace qzv::test {
namespace {

constexpr const char* search = "qzv.order.item.search";

class OrderListTest : public OrderFollowUpScreens {
 protected:
  // Opens the list as the "me" tab does, with `orders` as its first page.
  OrderBoard_iPhone* openList(const Json& orders, int hasNext = 0) {
    // The reply has to be in place before the board opens, because opening is what sends the first
    // search.
    server.answerJson(search, orderPage(orders, 1, hasNext));
    // Set before the board appears. The last test finds this flag false when the list asks for
    // page 1 again on its return, while an opening with the flag true sends one search.
    app().shared<OrderModel>().setLoaded(true);
    auto board = std::dynamic_pointer_cast<OrderBoard_iPhone>(openBoard(app(), OpenOrderList{}));
    // Tests read rows straight after this call, so the first page must already be shown when it
    // returns.
    return open(board);
  }
  // Needs a board with "#list" in front, since the lookup is dereferenced directly. Use `row`
  // where the list may be absent.
  ListView& rows() { return *screen.list("#list"); }
  // A row as the server sent it reads "状态" plus its state number, from makeOrder. Any other text,
  // such as "交易关闭", shows that the list changed the row itself.
  std::string status(std::size_t index) { return rowText(index, "#orderstatus"); }
};

TEST_F(OrderListTest, PageOneIsAskedForOnEachTriggerOfTheTable) {
  // This reply also serves the four tab taps below. Its has_next of 1 is what keeps the footer
  // shown until the load-more step.
  server.answerJson(search, orderPage(Json::array({makeOrder("A1", 1, "1")}), 1, 1));
  app().shared<OrderModel>().setLoaded(true);
  auto board = std::dynamic_pointer_cast<OrderBoard_iPhone>(openBoard(app(), OpenOrderList{}));
  screen.open(board);
  // Read before settling, while the request is still open; the reply clears the tip.
  EXPECT_EQ(tip(), "正在加载");
  settle();
  EXPECT_EQ(tip(), "");
  ASSERT_EQ(sent(search), 1u);
  EXPECT_EQ(lastField(search, "state"), "1");
  EXPECT_EQ(lastField(search, "page_no"), "1");
  EXPECT_EQ(lastField(search, "page_size"), "20");
  EXPECT_EQ(settings().text("orderType"), "1");
  EXPECT_TRUE(ordersLoaded());

  // Back from a board that changed nothing: the rows stay, nothing is sent.
  screen.stack().push(Board::make<PendingPageBoard>(app(), "别处"), false);
  settle();
  screen.stack().pop(false);
  settle();
  EXPECT_EQ(sent(search), 1u);
  EXPECT_EQ(rows().total(), 1u);

  struct Tap {
    const char* tab;
    const char* state;
    bool soldMarker;
  };
  std::size_t asked = 1;
  // Each tab is tapped twice because tapping the tab already chosen must ask for page 1 again as
  // well. `asked` runs from 1 after the opening to 5 after the fourth tap.
  for (const Tap& t : {Tap{"#sale", "2", true}, Tap{"#sale", "2", true}, Tap{"#buy", "1", false}, Tap{"#buy", "1", false}}) {
    SCOPED_TRACE(t.tab);
    ASSERT_TRUE(screen.tap(t.tab));
    EXPECT_EQ(tip(), "正在加载");
    settle();
    EXPECT_EQ(sent(search), ++asked);
    EXPECT_EQ(lastField(search, "state"), t.state);
    EXPECT_EQ(lastField(search, "page_no"), "1");
    EXPECT_EQ(settings().text("orderType"), t.state);
    EXPECT_EQ(screen.isVisible("#imgTwo"), t.soldMarker);
    EXPECT_EQ(screen.isVisible("#imgOne"), !t.soldMarker);
    EXPECT_EQ(board->orderType(), t.soldMarker ? OrderRole::seller : OrderRole::buyer);
  }

  // Load-more while the last page said has_next 1: page 2, appended.
  EXPECT_TRUE(rows().isFooterShown());
  // Replaces the page 1 reply before the scroll sends its request. One row plus this one makes the
  // total of 2, and has_next 0 takes the footer away.
  server.answerJson(search, orderPage(Json::array({makeOrder("A2", 2, "1")}), 2, 0));
  ASSERT_TRUE(screen.scrollList("#list", 200));
  settle();
  EXPECT_EQ(lastField(search, "page_no"), "2");
  EXPECT_EQ(rows().total(), 2u);
  EXPECT_FALSE(rows().isFooterShown());
  // After has_next 0 the footer is gone and a load-more sends nothing.
  const std::size_t before = sent(search);
  screen.scrollList("#list", 200);
  settle();
  EXPECT_EQ(sent(search), before);

  // Pull to refresh: page 1 without a tip; a first page of no orders empties the list.
  server.answerJson(search, orderPage(Json::array()));
  ASSERT_TRUE(screen.pullToRefresh("#list"));
  EXPECT_FALSE(screen.isLoadingTipShown());
  settle();
  EXPECT_EQ(sent(search), before + 1);
  EXPECT_EQ(lastField(search, "page_no"), "1");
  EXPECT_EQ(rows().total(), 0u);
}

TEST_F(OrderListTest, AnEmptyLaterPageKeepsTheRowsAndARefusedPageShowsItsTip) {
  openList(Json::array({makeOrder("A1", 1, "1")}), 1);
  // The same empty array that clears the list as page 1 must leave the row alone as page 2.
  server.answerJson(search, orderPage(Json::array(), 2, 0));
  ASSERT_TRUE(screen.scrollList("#list", 200));
  settle();
  EXPECT_EQ(rows().total(), 1u);
  // For a refused search the list shows its own fixed text, not the "系统繁忙" of the reply. The HTTP
  // 500 below gives the network text instead, so the two failures stay distinct.
  server.answerJson(search, envelope("Failure", "系统繁忙"));
  screen.tap("#sale");
  settle();
  EXPECT_EQ(tip(), "加载失败");
  server.answer(search, FakeReply::withStatus(500, ""));
  screen.tap("#sale");
  settle();
  EXPECT_EQ(tip(), "网络错误！");
  EXPECT_FALSE(screen.isLoadingTipShown());
}

TEST_F(OrderListTest, AFailedPageIsAskedAgainAndALateReplyOfTheOtherTabIsDropped) {
  auto* board = openList(Json::array({makeOrder("A1", 1, "1")}), 1);
  ASSERT_NE(board, nullptr);
  // Page 2 fails here, and the page number must not move on: the next load-more asks for page 2
  // again, not 3, and brings the total from 1 to 2.
  server.answer(search, FakeReply::withStatus(500, ""));
  ASSERT_TRUE(screen.scrollList("#list", 200));
  settle();
  EXPECT_EQ(lastField(search, "page_no"), "2");
  EXPECT_EQ(tip(), "网络错误！");
  EXPECT_EQ(rows().total(), 1u);
  screen.advance(2);
  server.answerJson(search, orderPage(Json::array({makeOrder("A2", 2, "1")}), 2, 0));
  ASSERT_TRUE(screen.scrollList("#list", 200));
  settle();
  EXPECT_EQ(lastField(search, "page_no"), "2") << "the failed page is asked again";
  EXPECT_EQ(rows().total(), 2u);

  // The bought tab's orders come late, after the sold tab was chosen.
  FakeReply late = FakeReply::json(orderPage(Json::array({makeOrder("B1", 1, "1"), makeOrder("B2", 1, "1")}), 1, 0));
  // The order of steps matters. The bought search goes out while the delayed reply is registered,
  // and only then is the reply replaced for the sold search. Advancing 3 seconds at the end lets
  // the late orders arrive after the sold ones.
  late.delay = qzv::seconds(3);
  server.answer(search, late);
  ASSERT_TRUE(screen.tap("#buy"));
  server.answerJson(search, orderPage(Json::array({makeOrder("S1", 1, "1")}), 1, 0));
  ViewSignal sold(std::string(OrderBoard_iPhone::declaredClass), "sale");
  // The signal goes straight to the board instead of through a tap, while the bought search is
  // still waiting for its reply.
  board->receive(sold);
  settle();
  screen.advance(3);
  EXPECT_EQ(lastField(search, "state"), "2");
  // The late reply holds two orders and the sold one holds one, so a size of 1 already tells them
  // apart; the number S1 confirms it.
  ASSERT_EQ(board->orderArray().size(), 1u) << "the bought orders that came late are not shown as sold";
  EXPECT_EQ(textAt(board->orderArray()[0], "order_num"), "S1");
  EXPECT_FALSE(screen.isLoadingTipShown());
}

TEST_F(OrderListTest, RowsAre180Or240PointsByTheBuyerMessage) {
  openList(Json::array({makeOrder("A1", 1, "1", {{"buyer_msg", ""}}), makeOrder("A2", 1, "1", {{"buyer_msg", nullptr}}),
                        makeOrder("A3", 1, "1"), makeOrder("A4", 1, "1", {{"buyer_msg", "周末送"}})}));
  Json absent = makeOrder("A3", 1, "1");
  // makeOrder puts in a "buyer_msg" every time, and merging can set it to null but not remove it.
  // Erasing the key gives the third form of no message, next to "" and null.
  absent.erase("buyer_msg");
  server.answerJson(search, orderPage(Json::array({makeOrder("A1", 1, "1"), makeOrder("A2", 1, "1", {{"buyer_msg", nullptr}}),
                                                   absent, makeOrder("A4", 1, "1", {{"buyer_msg", "周末送"}})})));
  // The bought tab is already chosen; tapping it again loads the four orders just registered.
  screen.tap("#buy");
  settle();
  ASSERT_EQ(rows().total(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rows().item(i).size.height, 180) << i;
  }
  // A message adds the 60 points of "#reply" to the plain 180. Without one that element has height
  // 0, so the row's height and the element's height have to change together.
  EXPECT_EQ(rows().item(3).size.height, 240);
  EXPECT_EQ(rowText(0, "#reply"), "");
  EXPECT_EQ(inRow(0, "#reply")->frame().height, 0);
  // Row 3 starts 540 points down, after three rows of 180. The list is scrolled before its cell is
  // read, because `rowText` gives "" for a row without a live cell.
  screen.scrollList("#list", 400);
  EXPECT_EQ(rowText(3, "#reply"), "留言：周末送");
  EXPECT_EQ(inRow(3, "#reply")->frame().height, 60);
}

TEST_F(OrderListTest, ARowShowsTheOrderAndItsFirstOption) {
  // Two options are given so that the row can be seen to use just the first: "曜石黑" at 20, shown as
  // ￥20.00.
  const Json option = Json::array({{{"extra_name", "曜石黑"}, {"extra_price", "20"}}, {{"extra_name", "白"}, {"extra_price", "0"}}});
  Json withOption = makeOrder("A1", 1, "1", {{"order_acc", "619.5"}});
  // Written into the nested product because passing a "product" to makeOrder would replace the
  // default one with its name and price.
  withOption["product"]["product_extras"] = option;
  withOption["product"]["product_imgs"] = Json::array({{{"thum_img", "http://img.test/t.png"}}});
  openList(Json::array({withOption, makeOrder("A2", 1, "1", {{"product_num", 3}})}));
  EXPECT_EQ(rowText(0, "#orderid"), "订单编号：A1");
  EXPECT_EQ(rowText(0, "#names"), "无线耳机");
  EXPECT_EQ(rowText(0, "#numbers"), "￥599.00x2");
  EXPECT_EQ(rowText(0, "#dates"), "下单日期：2015-12-28 10:12:00");
  EXPECT_EQ(rowText(0, "#price"), "金额：￥619.50");
  ASSERT_TRUE(rowShows(0, "#evals"));
  EXPECT_EQ(rowText(0, "#evals"), "曜石黑");
  EXPECT_EQ(rowText(0, "#evalsPrice"), "￥20.00");
  EXPECT_FALSE(rowShows(1, "#evals"));
  EXPECT_FALSE(rowShows(1, "#evalsPrice"));
  // The count is the number 3 here and the string "2" in the other order; both must be readable.
  EXPECT_EQ(rowText(1, "#numbers"), "￥599.00x3");
}

TEST_F(OrderListTest, RowTapsOpenTheirBoards) {
  struct Case {
    const char* name;
    const char* tab;
    Json order;
    const char* element;
    std::function<bool(ViewController*)> opened;
  };
  auto titled = [](const char* title) {
    return [title](ViewController* top) { return top && top->navigationItem().title() == title; };
  };
  // Declared outside the loop, as the opener registered next writes to it by reference.
  std::string product;
  registerOpener<OpenProduct>(app(), [&product](Application& app, const OpenProduct& open) {
    product = open.pid;
    return Board::make<PendingPageBoard>(app, "商品详情");
  });
  const Json claimable = makeOrder("R1", 4, "1", {{"receipt_date", "2025-12-30 10:00:00"}});
  // "#payment" leads to different boards by state and role: a bought order in state 3 opens the
  // receipt, a sold one in state 2 the shipping, and a bought one in state 4 the claim form. A new
  // button rule needs its own case here.
  for (const Case& c : {
           Case{"product", "#buy", makeOrder("P1", 2, "1"), "#marketDetail", titled("商品详情")},
           Case{"receipt", "#buy", makeOrder("A1", 3, "1"), "#payment",
                [](ViewController* top) {
                  auto* accept = dynamic_cast<AcceptMarketBoard_iPhone*>(top);
                  return accept && OrderRecord(accept->dict()).orderNum() == "A1";
                }},
           Case{"shipping", "#sale", makeOrder("S1", 2, "2"), "#payment",
                [](ViewController* top) {
                  auto* ship = dynamic_cast<SendMarketBoard_iPhone*>(top);
                  return ship && ship->orderNum() == "S1";
                }},
           Case{"claim", "#buy", claimable, "#payment", titled("申请维权")},
           Case{"the claim", "#sale", makeOrder("C1", 4, "2", {{"order_rights", "1"}}), "#close", titled("维权详情")},
       }) {
    SCOPED_TRACE(c.name);
    // Each case starts from a newly opened empty list. The tab tap then sets the role and loads
    // the case's order, so a depth of 2 means the list plus the one board it opened.
    openList(Json::array());
    server.answerJson(search, orderPage(Json::array({c.order})));
    screen.tap(c.tab);
    settle();
    // Both flags are raised first, so that finding one false afterwards can only come from the tap
    // and what it opened.
    app().shared<WearsModel>().setLoaded(true);
    app().shared<ActivistModel>().setLoaded(true);
    ASSERT_TRUE(tapInRow(0, c.element));
    settle();
    EXPECT_TRUE(c.opened(screen.top()));
    EXPECT_EQ(screen.stack().depth(), 2u);
    if (std::string(c.name) == "product") {
      EXPECT_FALSE(app().shared<WearsModel>().loaded());
      EXPECT_EQ(product, "30011");
    }
    // Matches both "claim" and "the claim": making a claim and viewing one must each mark the
    // claim model as not loaded.
    if (std::string(c.name).find("claim") != std::string::npos) {
      EXPECT_FALSE(app().shared<ActivistModel>().loaded());
    }
  }
}

// Each change is tried with a good result, with result "0" and with a refusal. Result "0" shows
// the list's own text for that action, a refusal shows the message of the reply, and in both cases
// the row keeps its state. A good delete removes the row, while a good close or shipping rewrites
// its status in place.
TEST_F(OrderListTest, TheListActsOnItsOwnChangesByResult) {
  struct Case {
    const char* name;
    const char* tab;
    Json order;
    const char* button;
    const char* method;
    FakeReply reply;
    const char* tip;
    std::size_t rowsAfter;
    const char* statusAfter;
    const char* event;
  };
  auto result = [](const char* value) { return FakeReply::json(success({{"result", value}})); };
  const Json closed = makeOrder("C1", 5, "1");
  const Json unpaid = makeOrder("U1", 1, "1");
  // With "order_vir" at "1" the sold row's button sends the shipping request from the list itself.
  // With the default "0" the same button opens the shipping board, as in the row tap test.
  const Json virtualPaid = makeOrder("V1", 2, "2", {{"order_vir", "1"}});
  const FakeReply refused = FakeReply::json(envelope("Failure", "订单不存在"));
  for (const Case& c : {
           Case{"delete", "#buy", closed, "#delete", "qzv.order.item.del", result("1"), "", 0, "", "clickOrderDel"},
           Case{"delete 0", "#buy", closed, "#delete", "qzv.order.item.del", result("0"), "删除失败", 1, "状态5", ""},
           Case{"delete refused", "#buy", closed, "#delete", "qzv.order.item.del", refused, "订单不存在", 1, "状态5", ""},
           Case{"close", "#buy", unpaid, "#close", "qzv.order.item.close", result("1"), "", 1, "交易关闭", "clickOrderClose"},
           Case{"close 0", "#buy", unpaid, "#close", "qzv.order.item.close", result("0"), "关闭失败", 1, "状态1", ""},
           Case{"close refused", "#buy", unpaid, "#close", "qzv.order.item.close", refused, "订单不存在", 1, "状态1", ""},
           Case{"close failed", "#buy", unpaid, "#close", "qzv.order.item.close", FakeReply::withStatus(500, ""), "网络错误！", 1, "状态1", ""},
           Case{"ship", "#sale", virtualPaid, "#payment", "qzv.order.ship.add", result("2"), "", 1, "等待买家确认收货", "clickSendWears"},
           Case{"ship 0", "#sale", virtualPaid, "#payment", "qzv.order.ship.add", result("0"), "发送失败", 1, "状态2", ""},
           Case{"ship refused", "#sale", virtualPaid, "#payment", "qzv.order.ship.add", refused, "订单不存在", 1, "状态2", ""},
       }) {
    SCOPED_TRACE(c.name);
    openList(Json::array());
    server.answerJson(search, orderPage(Json::array({c.order})));
    screen.tap(c.tab);
    settle();
    server.answer(c.method, c.reply);
    // Logged events add up over the cases of this test, so the count is taken before the tap and
    // compared with one more. `this->` is needed because the local variable hides the method.
    const std::size_t events = this->events(c.event).size();
    ASSERT_TRUE(tapInRow(0, c.button));
    EXPECT_EQ(tip(), "正在加载");
    settle();
    EXPECT_EQ(lastField(c.method, "order_num"), OrderRecord(c.order).orderNum());
    EXPECT_EQ(tip(), c.tip);
    EXPECT_FALSE(screen.isLoadingTipShown());
    ASSERT_EQ(rows().total(), c.rowsAfter);
    // After a delete there is no row left whose status could be read.
    if (c.rowsAfter) {
      EXPECT_EQ(status(0), c.statusAfter);
    }
    if (*c.event) {
      ASSERT_EQ(this->events(c.event).size(), events + 1);
      EXPECT_EQ(this->events(c.event).back().at("orderNum"), OrderRecord(c.order).orderNum());
      EXPECT_EQ(this->events(c.event).back().at("user_id"), "10001");
    }
  }
}

TEST_F(OrderListTest, AChangedRowShowsTheButtonsOfItsNewState) {
  openList(Json::array({makeOrder("U1", 1, "1"), makeOrder("U2", 1, "1")}));
  // The result is the number 1 here and the string "1" in the table above; the list has to accept
  // both.
  server.answerJson("qzv.order.item.close", success({{"result", 1}}));
  ASSERT_TRUE(tapInRow(1, "#close"));
  settle();
  // Both rows start in the same state, so the untouched first row shows that only the tapped order
  // was changed.
  EXPECT_EQ(status(0), "状态1");
  EXPECT_EQ(status(1), "交易关闭");
  EXPECT_FALSE(rowShows(1, "#payment"));
  EXPECT_FALSE(rowShows(1, "#close"));
  ASSERT_TRUE(rowShows(1, "#delete"));
  EXPECT_EQ(rowText(1, "#delete"), "删除订单");
  const Rect remove = inRow(1, "#delete")->frame();
  // The delete button must end 10 points before the right edge of "#foot": in a foot 320 wide, x
  // plus width is 310.
  EXPECT_EQ(remove.x + remove.width, row(1)->query("#foot").frame().width - 10);
}

TEST_F(OrderListTest, RowsKeepTheRoleOfTheirTabWhateverTheSettingSays) {
  openList(Json::array({makeOrder("U1", 1, "")}));
  ASSERT_TRUE(rowShows(0, "#payment"));
  EXPECT_EQ(rowText(0, "#payment"), "立即支付");
  // Changes the stored tab to sold while the bought list stays open. Reloading fills the rows
  // again without a new search, and the button must still offer payment.
  settings().set("orderType", Json("2"));
  rows().reloadData();
  EXPECT_EQ(rowText(0, "#payment"), "立即支付");
  EXPECT_TRUE(tapInRow(0, "#payment"));
  settle();
  EXPECT_EQ(checkouts.size(), 1u);
  // The tap has to act as it reads: one checkout opened and no close request sent.
  EXPECT_EQ(sent("qzv.order.item.close"), 0u);
}

TEST_F(OrderListTest, PayingOpensTheCheckoutAndLeavesNoMask) {
  openList(Json::array({makeOrder("U1", 1, "1", {{"product_num", "3"}})}));
  ASSERT_TRUE(tapInRow(0, "#payment"));
  settle();
  ASSERT_EQ(checkouts.size(), 1u);
  EXPECT_EQ(checkouts[0].orderNum, "U1");
  // The order carries its count as the string "3", and the checkout request holds it as a number.
  EXPECT_EQ(checkouts[0].number, 3);
  EXPECT_EQ(textAt(checkouts[0].marketData, "product_id"), "30011");
  EXPECT_EQ(checkouts[0].returnTo, CheckoutRequest::ReturnTo::order);
  EXPECT_FALSE(screen.isLoadingTipShown());
  EXPECT_EQ(events("clickOrderPay").size(), 1u);
  // Leaves the placeholder checkout. The loading tip is checked on both sides of this step, as one
  // left on the list would show only after the return.
  tapBar(BarSide::left);
  settle();
  EXPECT_NE(top<OrderBoard_iPhone>(), nullptr);
  EXPECT_FALSE(screen.isLoadingTipShown());
}

TEST_F(OrderListTest, BackReturnsToTheFirstBoardOfTheStack) {
  open(Board::make<PendingPageBoard>(app(), "我"));
  screen.stack().push(Board::make<PendingPageBoard>(app(), "收银台"), false);
  server.answerJson(search, orderPage(Json::array()));
  screen.stack().push(openBoard(app(), OpenOrderList{}), false);
  settle();
  ASSERT_EQ(screen.stack().depth(), 3u);
  // The list is third in the stack, above the checkout. One tap has to bring the depth from 3 to
  // 1, passing over the checkout instead of stopping at 2.
  tapBar(BarSide::left);
  settle();
  EXPECT_EQ(screen.stack().depth(), 1u);
}

TEST_F(OrderListTest, ACloseInTheDetailChangesNoRowUntilTheReturnReloadsPageOne) {
  const Json unpaid = makeOrder("U1", 1, "1");
  openList(Json::array({unpaid}));
  server.answerJson("qzv.order.item.get", success({{"order", unpaid}}));
  ASSERT_TRUE(tapInRow(0, "#detail"));
  settle();
  auto* detail = top<OrderDetailBoard_iPhone>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->orderNum(), "U1");
  EXPECT_EQ(detail->orderType(), OrderRole::buyer);
  // Counted after the detail has opened, so the one extra search below belongs to the return.
  const std::size_t searches = sent(search);

  server.answerJson("qzv.order.item.close", success({{"result", 1}}));
  // The search gets no reply from here on, which holds the list between asking for page 1 and
  // receiving it, so that this state can be checked.
  server.answer(search, FakeReply::none());
  // The detail is in front now, so row 1 belongs to the detail's own "#list". The successful close
  // also leaves the detail, with no tap on back.
  ASSERT_TRUE(tapInRow(1, "#close"));
  settle();
  // Back on the list, which asks for page 1 again (its rows wait for it); the
  // detail's reply changed none of the rows shown.
  auto* list = top<OrderBoard_iPhone>();
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(ordersLoaded());
  EXPECT_EQ(sent(search), searches + 1);
  EXPECT_EQ(lastField(search, "page_no"), "1");
  // The orders held by the board are cleared as soon as page 1 is asked for, but the drawn row
  // stays with its old status until a reply comes. Code that runs in between must not index the
  // array by the rows on screen.
  EXPECT_TRUE(list->orderArray().empty());
  EXPECT_EQ(status(0), "状态1");
}

}  // namespace
}  // namespace qzv::test
