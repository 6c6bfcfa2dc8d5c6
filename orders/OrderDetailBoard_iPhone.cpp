/*
 * Shows one order by asking the model for it at each appearance, copying it on the reply and
 * building the list rows from that copy. Payment is a chain of replies: pay() asks for the set-up,
 * configured() for the pay ways, and payWaysArrived() opens the checkout. Closing, deleting and
 * shipping a virtual order all end in leave(), which makes the order list below fetch again.
 */
#include "orders/OrderDetailBoard_iPhone.h"

#include "common/BoardOpening.h"
#include "common/OpenCheckout.h"
#include "common/OpenMemberPage.h"
#include "common/OpenSellerProducts.h"
#include "common/PageLook.h"
#include "orders/OrderController.h"
#include "orders/OrderDetailAddrCell_iPhone.h"
#include "orders/OrderDetailBottom_Cell.h"
#include "orders/OrderDetailInfoCell_iPhone.h"
#include "orders/OrderDetailInfosCell_iPhone.h"
#include "orders/OrderModel.h"
#include "orders/OrderRowCell.h"
#include "orders/ParcelTracking.h"
#include "platform/device/SystemBrowser.h"
#include "platform/sdk/UsageAnalytics.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/tips/TextMeasure.h"

namespace qzv {

namespace {

constexpr Points memberHeight = 80;
constexpr Points logisticsHeight = 40;
constexpr Points exchangeHeight = 60;

// A null value counts as not given, just like an absent key.
bool isGiven(const Json& record, std::string_view key) { return !isNullOrAbsent(record, key); }

}  // namespace

OrderDetailBoard_iPhone::OrderDetailBoard_iPhone(Application& app, std::string orderNum, OrderRole orderType)
    : OrderActionBoard(app), orderNum_(std::move(orderNum)), orderType_(orderType) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle("USERTAB", [this](ViewSignal&) { openMember(true); });
  handle("USERDETAIL", [this](ViewSignal&) { openMember(false); });
  handle(OrderDetailInfoCell_iPhone::declaredClass, "TAPPED", [this](ViewSignal&) { track(); });
  onReply(OrderController::getOrderDetail, &OrderDetailBoard_iPhone::loaded);
  // The set-up reply is only half way to the checkout, so the loading tip stays up for the request
  // that follows.
  onReply(OrderController::getAlipayDetailConfig, &OrderDetailBoard_iPhone::configured, {.keepsLoading = true});
  onReply(OrderController::getPayDetailWay, &OrderDetailBoard_iPhone::payWaysArrived);
}

ListView* OrderDetailBoard_iPhone::list() { return query("#list").as<ListView>(); }

void OrderDetailBoard_iPhone::createViews() {
  PageLook::apply(*this, "订单详情");
  if (ListView* rows = list()) {
    rows->setLineCount(1);
    rows->setAnimationSeconds(0.25);
    rows->applyBaseInsets();
    // Rows are built inside a reload, so changing order_ shows nothing until reloadData() is
    // called.
    rows->whileReloading([this](ListView& list) { buildRows(list); });
  }
}

void OrderDetailBoard_iPhone::willAppear() {
  showLoading();
  // Also runs on the way back from a board opened on top, so a change made there, such as a
  // payment, is fetched.
  orderModel().getOrderDetail(orderNum_, this);
  app().shared<SettingsStore>().set("orderType", Json(roleText(orderType_)));
  if (auto* analytics = app().find<UsageAnalytics>()) analytics->beginLogPageView("OrderDetail");
}

void OrderDetailBoard_iPhone::didAppear() { logOrderEvent("clickOrderDetail", orderNum_); }

void OrderDetailBoard_iPhone::willDisappear() {
  if (auto* analytics = app().find<UsageAnalytics>()) analytics->endLogPageView("OrderDetail");
}

void OrderDetailBoard_iPhone::loaded(const ApiReply&) {
  // Reads the model, not the reply, so the model must have kept the reply before this runs. The
  // copy protects this board from a later detail reply for another order.
  order_ = orderModel().order();
  if (ListView* rows = list()) rows->reloadData();
}

void OrderDetailBoard_iPhone::buildRows(ListView& list) {
  // Emptied before the test, so a reload without an order, as before the first reply, leaves no
  // rows behind.
  list.setTotal(0);
  if (!order_.is_object()) return;
  const Points width = list.lineBreadth();
  std::size_t index = 0;
  // The order of the calls below is the order on screen. A row of height 0 still takes an index:
  // with two exchange entries the consignee is item 5, whether or not item 2 has a shipment to
  // show.
  auto row = [&](CellClassName cellClass, const Json& data, Points height) {
    // A row of no height has no cell: a cell would take its template's height.
    list.setItem(index++, {height > 0 ? cellClass : CellClassName(), data, {width, height}, ListRule::shortestLine, {}});
  };
  const OrderRecord record(order_);
  const Json user = isGiven(order_, "order_user") ? order_["order_user"] : Json();
  // The member row keeps its 80 points even when the order names no user; its data is then null.
  row("MarketUserCell_iPhone", user, memberHeight);
  row(OrderDetailBottom_Cell::declaredClass, OrderRowCell::rowData(order_, record.viewerRole().value_or(orderType_)),
      OrderRowCell::heightFor(order_));
  // A virtual order gets no logistics row even if it carries an "order_ship" record.
  const bool shipped = !record.isVirtual() && isGiven(order_, "order_ship");
  row(OrderDetailInfoCell_iPhone::declaredClass, shipped ? order_["order_ship"] : Json(), shipped ? logisticsHeight : 0);
  const Json* exchanges = member(order_, "order_exchanges");
  if (exchanges && exchanges->is_array())
    for (const Json& entry : *exchanges) row(OrderDetailInfosCell_iPhone::declaredClass, entry, exchangeHeight);
  const Json consignee = isGiven(order_, "order_con") ? order_["order_con"] : Json();
  row(OrderDetailAddrCell_iPhone::declaredClass, consignee, OrderDetailAddrCell_iPhone::heightFor(consignee, TextMeasure::of(app())));
}

void OrderDetailBoard_iPhone::track() {
  // Repeats the conditions under which buildRows() shows the logistics row; keep the two alike.
  if (!order_.is_object() || !isGiven(order_, "order_ship") || OrderRecord(order_).isVirtual()) return;
  const auto& settings = app().settings();
  auto address = ParcelTracking::address(settings.textOr("tracking_page", ""), order_["order_ship"],
                                         settings.textOr("url_scheme", "qzv"));
  SystemBrowser* browser = app().find<SystemBrowser>();
  // Without an address, or a browser that can open it, the tap does nothing.
  if (address && browser && browser->canOpen(*address)) browser->openUrl(*address);
}

void OrderDetailBoard_iPhone::openMember(bool products) {
  const Json* user = member(order_, "order_user");
  if (!user || !user->is_object()) return;
  const std::string uid = textAt(*user, "user_id");
  push(products ? openBoard(app(), OpenSellerProducts{uid}) : openBoard(app(), OpenMemberPage{uid}));
}

void OrderDetailBoard_iPhone::pay(const Json& order) {
  logOrderEvent("clickOrderPay", OrderRecord(order).orderNum());
  showLoading();
  // The order is not handed along the chain; payWaysArrived() reads it again from orderItem().
  orderModel().getAlipayDetailConfig(this);
}

// The configuration itself is not read here, as the model keeps it.
void OrderDetailBoard_iPhone::configured(const ApiReply&) { orderModel().getPayDetailWay(this); }

void OrderDetailBoard_iPhone::payWaysArrived(const ApiReply&) {
  payWayArray_ = orderModel().payWayArray();
  const OrderRecord record(orderItem());
  CheckoutRequest request;
  request.marketData = record.product();
  request.number = static_cast<int>(record.quantity());
  request.orderNum = record.orderNum();
  request.payWayArray = payWayArray_;
  request.returnTo = CheckoutRequest::ReturnTo::order;
  push(openBoard(app(), OpenCheckout{request}));
}

void OrderDetailBoard_iPhone::leave() {
  // Cleared before the pop, because the order list tests the flag in willAppear() and would
  // otherwise keep its old rows. It is cleared even when the board has no stack.
  orderModel().setLoaded(false);
  if (BoardStack* own = stack()) own->pop(true);
}

void OrderDetailBoard_iPhone::deleted(const Json&) { leave(); }
void OrderDetailBoard_iPhone::closed(const Json&) { leave(); }
void OrderDetailBoard_iPhone::shippedVirtual(const Json&) { leave(); }

}  // namespace qzv
