// The order detail: its rows, the role of its order row, paying, the
// tracking page and the changes that return to the board below.
#include "common/BoardOpening.h"
#include "common/OpenMemberPage.h"
#include "common/OpenSellerProducts.h"
#include "orders/OrderDetailBoard_iPhone.h"
#include "orders/OrderModel.h"
#include "platform/ui/list/ListView.h"
#include "tests/orders/OrderFollowUpScreens.h"
#include "tests/support/ui/PendingPageBoard.h"

namespace qzv::test {
namespace {

constexpr const char* detail = "qzv.order.item.get";

// Area names and street are separate fields that the address row joins; the street is a parameter
// because its length changes the row's height.
const Json consignee(const char* street) {
  return {{"con_name", "小青"}, {"con_mobile", "13800000000"}, {"con_area_names", "上海,上海,徐汇区"}, {"con_add", street}};
}
// The number holds & and = on purpose: the row must show it as it is, while the tracking address
// must escape it.
const Json shipment = {{"logistics", {{"logis_id", "1"}, {"logis_name", "顺丰快递"}}}, {"ship_num", "1&x=2"}};

class OrderDetailTest : public OrderFollowUpScreens {
 protected:
  // Opens the detail of `order` in `role` above a first board.
  OrderDetailBoard_iPhone* openDetail(const Json& order, OrderRole role) {
    // Starts over with a single board below the detail, so a test can call this repeatedly and a
    // returning detail has somewhere to land.
    open(Board::make<PendingPageBoard>(app(), "交易消息"));
    // The answer has to be in place before the push, because the board fetches the order as it
    // appears.
    server.answerJson(detail, success({{"order", order}}));
    auto board = Board::make<OrderDetailBoard_iPhone>(app(), OrderRecord(order).orderNum(), role);
    screen.stack().push(board, false);
    settle();
    // The local handle ends here, so the pointer is good only while the stack keeps the board.
    return board.get();
  }
  std::vector<Points> heights() {
    std::vector<Points> found;
    ListView* rows = screen.list("#list");
    // Without a list the result is empty, so a comparison fails instead of reading through null.
    for (std::size_t i = 0; rows && i < rows->total(); ++i) found.push_back(rows->item(i).size.height);
    return found;
  }
};

TEST_F(OrderDetailTest, RowsFollowTheShipmentTheLogAndTheConsignee) {
  const Json log = Json::array({{{"ex_detail", "买家已下单"}, {"ex_date", "2015-12-25 09:30:00"}},
                                {{"ex_detail", "买家已付款"}, {"ex_date", "2015-12-25 09:32:41"}}});
  const std::string longStreet = "文三路九十号东部软件园创新大厦B座十二楼一千二百零三室前台代收";
  struct Case {
    const char* name;
    Json more;
    std::vector<Points> heights;
  };
  // The rows are member, order, logistics, one per log entry, then consignee. Two log entries give
  // six rows: 80, 180, 40, 60, 60, 160. Logistics and consignee keep their places at height 0 when
  // they have nothing to show, so there are at least four rows. Virtual goods hide the logistics
  // row even though a shipment is present, and null fields count as absent.
  for (const Case& c : {
           Case{"shipped with a consignee", {{"order_ship", shipment}, {"order_con", consignee("88 号")}, {"order_exchanges", log}},
                {80, 180, 40, 60, 60, 160}},
           Case{"a long address", {{"order_ship", shipment}, {"order_con", consignee(longStreet.c_str())}}, {80, 180, 40, 180}},
           Case{"virtual goods", {{"order_vir", "1"}, {"order_ship", shipment}, {"buyer_msg", "尽快"}}, {80, 240, 0, 0}},
           Case{"not shipped", {{"order_ship", nullptr}, {"order_con", nullptr}, {"order_exchanges", nullptr}}, {80, 180, 0, 0}},
       }) {
    SCOPED_TRACE(c.name);
    openDetail(makeOrder("D1", 3, "1", c.more), OrderRole::buyer);
    EXPECT_EQ(heights(), c.heights);
  }
  // Opened again because the last case of the loop has no shipment, log or consignee to read.
  openDetail(makeOrder("D1", 3, "1", {{"order_ship", shipment}, {"order_con", consignee("88 号")}, {"order_exchanges", log}}),
             OrderRole::buyer);
  EXPECT_EQ(rowText(2, "#ordertype"), "顺丰快递");
  EXPECT_EQ(rowText(2, "#ordernumber"), "物流单号：1&x=2");
  EXPECT_EQ(rowText(4, "#orderinfo"), "买家已付款");
  // The characters around area and street are Unicode isolates (U+2068 and U+2069), which keep
  // each part's text direction to itself; they belong to the expected text.
  EXPECT_EQ(rowText(5, "#addr"), "收货人地址：\u2068上海,上海,徐汇区\u2069,\u206888 号\u2069");
}

TEST_F(OrderDetailTest, EveryAppearanceFetchesTheOrderAgainUnderTheTip) {
  // The steps of openDetail are written out here because it settles before returning, and the
  // loading tip can be seen only before that.
  open(Board::make<PendingPageBoard>(app(), "交易消息"));
  server.answerJson(detail, success({{"order", makeOrder("D1", 1, "1")}}));
  auto board = Board::make<OrderDetailBoard_iPhone>(app(), "D1", OrderRole::seller);
  screen.stack().push(board, false);
  EXPECT_EQ(tip(), "正在加载");
  settle();
  EXPECT_EQ(lastField(detail, "order_num"), "D1");
  // The setting follows the role the board was opened with: it reads 2 for the seller although the
  // fetched order carries 1.
  EXPECT_EQ(settings().text("orderType"), "2");
  // Covering the detail and uncovering it again makes it appear a second time, which must cost a
  // second request and a second event.
  screen.stack().push(Board::make<PendingPageBoard>(app(), "别处"), false);
  settle();
  screen.stack().pop(false);
  settle();
  EXPECT_EQ(sent(detail), 2u);
  EXPECT_EQ(events("clickOrderDetail").size(), 2u);
  server.answerJson(detail, envelope("Failure", "订单不存在"));
  screen.stack().push(Board::make<PendingPageBoard>(app(), "别处"), false);
  settle();
  screen.stack().pop(false);
  settle();
  EXPECT_EQ(tip(), "订单不存在");
  // A refused fetch shows the server's message but leaves the four rows in place.
  EXPECT_EQ(heights().size(), 4u);
}

TEST_F(OrderDetailTest, TheOrderRowFollowsTheOrdersOwnRole) {
  // Opened as the seller (a trade notice's guess) on an order the member bought.
  openDetail(makeOrder("D1", 1, "1"), OrderRole::seller);
  ASSERT_TRUE(rowShows(1, "#payment"));
  // An unpaid order puts a different action in this slot for each role, pay for the buyer and
  // close for the seller, so the caption shows which role won.
  EXPECT_EQ(rowText(1, "#payment"), "立即支付");
  server.answerJson("qzv.alipay.item.get", success({{"alipayConfig", {{"partner", "p"}, {"private_key", "k"}}}}));
  const Json ways = Json::array({{{"pay_id", "1"}, {"pay_name", "余额支付"}}, {{"pay_id", "2"}, {"pay_name", "支付宝"}}});
  server.answerJson("qzv.payway.item.get", success({{"payWayArray", ways}}));
  ASSERT_TRUE(tapInRow(1, "#payment"));
  settle();
  // Had the opener's role been used, the same tap would have closed the order.
  EXPECT_EQ(sent("qzv.order.item.close"), 0u);
  EXPECT_EQ(sent("qzv.alipay.item.get"), 1u);
  ASSERT_EQ(checkouts.size(), 1u);
  EXPECT_EQ(checkouts[0].orderNum, "D1");
  EXPECT_EQ(checkouts[0].payWayArray, ways);
  EXPECT_EQ(checkouts[0].returnTo, CheckoutRequest::ReturnTo::order);
  EXPECT_FALSE(screen.isLoadingTipShown());

  // Without a role of its own the order shows the opener's.
  openDetail(makeOrder("D2", 1, ""), OrderRole::seller);
  EXPECT_EQ(rowText(1, "#payment"), "关闭交易");
  // Here the order's own role is the seller and the opener says buyer; the deleted mark hides the
  // button in the detail row.
  openDetail(makeOrder("D3", 5, "2", {{"order_del", "1"}}), OrderRole::buyer);
  EXPECT_FALSE(rowShows(1, "#delete"));
}

TEST_F(OrderDetailTest, ARefusedPaymentSetUpOpensNoCheckout) {
  openDetail(makeOrder("D1", 1, "1"), OrderRole::buyer);
  server.answerJson("qzv.alipay.item.get", envelope("Failure", "支付未开通"));
  ASSERT_TRUE(tapInRow(1, "#payment"));
  settle();
  EXPECT_EQ(tip(), "支付未开通");
  // The payment ways are asked for only after the Alipay settings were accepted, so a refusal
  // there ends the chain with the server's message.
  EXPECT_EQ(sent("qzv.payway.item.get"), 0u);
  EXPECT_TRUE(checkouts.empty());
}

TEST_F(OrderDetailTest, TheLogisticsRowOpensTheTrackingPage) {
  openDetail(makeOrder("D1", 3, "1", {{"order_ship", shipment}}), OrderRole::buyer);
  ASSERT_TRUE(tapInRow(2, "#ordertype"));
  ASSERT_EQ(devices.browser.opened.size(), 1u);
  // The type is 顺丰 in percent encoding, the name 顺丰快递 without its last two characters. The & and =
  // of the number are escaped, or they would start a parameter of their own.
  EXPECT_EQ(devices.browser.opened[0], app().settings().text("tracking_page") +
                                           "/index_all.html?type=%E9%A1%BA%E4%B8%B0&postid=1%26x%3D2&callbackurl=qzv");
}

TEST_F(OrderDetailTest, TheMemberRowOpensTheOtherPartysProductsAndPage) {
  std::vector<std::string> opened;
  registerOpener<OpenMemberPage>(app(), [&opened](Application& app, const OpenMemberPage& page) {
    opened.push_back("page " + page.uid);
    return Board::make<PendingPageBoard>(app, "个人主页");
  });
  registerOpener<OpenSellerProducts>(app(), [&opened](Application& app, const OpenSellerProducts& products) {
    opened.push_back("products " + products.uid);
    return Board::make<PendingPageBoard>(app, "商品列表");
  });
  openDetail(makeOrder("D1", 3, "1", {{"order_user", {{"user_id", "20002"}, {"user_nick", "阿杰数码"}}}}), OrderRole::buyer);
  EXPECT_EQ(rowText(0, "#nick"), "阿杰数码");
  ASSERT_TRUE(tapInRow(0, "#userDetail"));
  settle();
  // Back to the detail first, since the page just opened covers the row that is tapped next.
  screen.stack().pop(false);
  settle();
  ASSERT_TRUE(tapInRow(0, "#nick"));
  settle();
  // The order of the entries ties each tap to its target: #userDetail opens the member page, #nick
  // the products.
  EXPECT_EQ(opened, (std::vector<std::string>{"page 20002", "products 20002"}));
}

TEST_F(OrderDetailTest, AnAcceptedChangeReturnsWithTheFlagCleared) {
  struct Case {
    const char* name;
    Json order;
    const char* button;
    const char* method;
  };
  // All three are opened as the buyer. The virtual shipment works only because its order carries
  // the seller's role 2, which turns the payment slot into the ship button.
  for (const Case& c : {Case{"close", makeOrder("D1", 1, "1"), "#close", "qzv.order.item.close"},
                        Case{"delete", makeOrder("D2", 5, "1"), "#delete", "qzv.order.item.del"},
                        Case{"virtual shipment", makeOrder("D3", 2, "2", {{"order_vir", "1"}}), "#payment", "qzv.order.ship.add"}}) {
    SCOPED_TRACE(c.name);
    openDetail(c.order, OrderRole::buyer);
    // Set by hand so that the cleared flag at the end can come only from the accepted change.
    app().shared<OrderModel>().setLoaded(true);
    // A success envelope is not enough: with result 0 the board stays and the flag remains set.
    // Only result 1 counts as accepted.
    server.answerJson(c.method, success({{"result", "0"}}));
    ASSERT_TRUE(tapInRow(1, c.button));
    settle();
    EXPECT_NE(top<OrderDetailBoard_iPhone>(), nullptr);
    EXPECT_TRUE(ordersLoaded());
    server.answerJson(c.method, success({{"result", "1"}}));
    ASSERT_TRUE(tapInRow(1, c.button));
    settle();
    EXPECT_EQ(top<OrderDetailBoard_iPhone>(), nullptr);
    // Exactly the detail was removed, and the board below it is on top again.
    EXPECT_EQ(screen.stack().depth(), 1u);
    EXPECT_FALSE(ordersLoaded());
    EXPECT_EQ(lastField(c.method, "order_num"), OrderRecord(c.order).orderNum());
  }
}

}  // namespace
}  // namespace qzv::test
