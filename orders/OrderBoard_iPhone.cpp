/*
 * Fills the order list from a pager whose fetch function asks the model for one page under the
 * current tab's role. A tab tap or a first appearance clears the pager and restarts it; searched()
 * then lets the pager judge the reply, and buildRows() turns the pager's rows into cells. Those
 * rows are the board's one store of orders: a status change or a deletion edits them in place and
 * reloads the list.
 */
#include "orders/OrderBoard_iPhone.h"

#include "common/BoardOpening.h"
#include "common/OpenCheckout.h"
#include "common/PageLook.h"
#include "orders/OrderActions.h"
#include "orders/OrderBottomCell_iPhone.h"
#include "orders/OrderController.h"
#include "orders/OrderDetailBoard_iPhone.h"
#include "common/ListSetup.h"
#include "orders/OrderModel.h"
#include "orders/OrderRowCell.h"
#include "platform/sdk/UsageAnalytics.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

OrderBoard_iPhone::OrderBoard_iPhone(Application& app)
    : OrderActionBoard(app), pager_([this](int page) {
        // The role is read when a page is requested, not when the pager is built, so orderType_
        // must be set before a restart. Page 3 of the sold tab asks for state "2", page_no 3,
        // page_size 20.
        return orderModel().searchOrder(
            Json{{"state", roleText(orderType_)}, {"page_no", page}, {"page_size", pageSize}}, this);
      }) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(declaredClass, "buy", [this](ViewSignal&) { selectTab(OrderRole::buyer); });
  handle(declaredClass, "sale", [this](ViewSignal&) { selectTab(OrderRole::seller); });
  handle(OrderActions::DETAILS, [this](ViewSignal& signal) {
    if (const Json* order = signal.objectJson()) openDetail(*order);
  });
  onReply(OrderController::searchOrder, &OrderBoard_iPhone::searched,
          {.refusalText = "加载失败", .whenNotAccepted = [this] {
             // searched() is for accepted replies, so a refused or failed one has to end the
             // list's loading state here.
             if (ListView* rows = list()) rows->endLoading();
           }});
}

ListView* OrderBoard_iPhone::list() { return query("#list").as<ListView>(); }

void OrderBoard_iPhone::createViews() {
  PageLook::apply(*this, "我的订单");
  if (ListView* rows = list())
    setUpList(*rows, {.reload = [this](ListView& list) { buildRows(list); }, .pager = &pager_});
}

void OrderBoard_iPhone::willAppear() {
  showTab();
  if (auto* analytics = app().find<UsageAnalytics>()) analytics->beginLogPageView("Order");
  // The flag lives in the shared model and is set by a search reply. Coming back from a detail
  // that changed nothing therefore keeps the rows and sends no request.
  if (orderModel().loaded()) return;
  showLoading();
  requestFirstPage();
}

void OrderBoard_iPhone::willDisappear() {
  if (auto* analytics = app().find<UsageAnalytics>()) analytics->endLogPageView("Order");
}

void OrderBoard_iPhone::leftTouched() {
  if (BoardStack* own = stack()) own->popToFirst(true);
}

void OrderBoard_iPhone::showTab() {
  query("#imgOne").hidden(orderType_ != OrderRole::buyer);
  query("#imgTwo").hidden(orderType_ == OrderRole::buyer);
}

void OrderBoard_iPhone::selectTab(OrderRole role) {
  showLoading();
  orderType_ = role;
  showTab();
  // buildRows() hides the footer when the last page is in; it has to come back for the new tab,
  // whose page count is not known yet.
  if (ListView* rows = list()) rows->showFooter(true);
  requestFirstPage();
}

// The list of the marked tab from its first page, the other tab's rows gone.
void OrderBoard_iPhone::requestFirstPage() {
  app().shared<SettingsStore>().set("orderType", Json(roleText(orderType_)));
  pager_.clear();
  pager_.restart();
}

void OrderBoard_iPhone::searched(const ApiReply& reply) {
  // Page and rows are taken from the reply itself, as the model's copy belongs to whichever search
  // answered last. A reply the pager turns down leaves the list as it is.
  if (!pager_.arrived(reply, reply.value("page"), reply.list("orderArray"))) return;
  pager_.show(list());
}

void OrderBoard_iPhone::buildRows(ListView& list) {
  const Points width = list.lineBreadth();
  list.setRows(pager_.rows(), [&](const Json& order) -> ListItem {
    return {OrderBottomCell_iPhone::declaredClass, OrderRowCell::rowData(order, orderType_),
            {width, OrderRowCell::heightFor(order)}};
  });
  list.showFooter(pager_.hasNext());
}

void OrderBoard_iPhone::openDetail(const Json& order) {
  push(Board::make<OrderDetailBoard_iPhone>(app(), OrderRecord(order).orderNum(), orderType_));
}

// The request carries no pay ways here, unlike the one the detail board makes.
void OrderBoard_iPhone::pay(const Json& order) {
  showLoading();
  logOrderEvent("clickOrderPay", OrderRecord(order).orderNum());
  const OrderRecord record(order);
  CheckoutRequest request;
  request.marketData = record.product();
  request.number = static_cast<int>(record.quantity());
  request.orderNum = record.orderNum();
  request.returnTo = CheckoutRequest::ReturnTo::order;
  push(openBoard(app(), OpenCheckout{request}));
  // The checkout is open: the list is not left masked beneath it.
  dismissLoading();
}

void OrderBoard_iPhone::deleted(const Json& order) {
  // The number is copied out first, because `order` could be an element of the very array that is
  // edited below.
  const std::string orderNum = OrderRecord(order).orderNum();
  // An empty number identifies no order and would match rows whose own number is empty.
  if (orderNum.empty()) return;
  Json& orders = pager_.rows();
  // erase() gives the iterator after the removed row, so neighbours are not skipped: of the
  // numbers 7, 8, 8, 9, deleting 8 leaves 7 and 9.
  for (auto it = orders.begin(); it != orders.end();)
    it = OrderRecord(*it).orderNum() == orderNum ? orders.erase(it) : it + 1;
  if (ListView* rows = list()) rows->reloadData();
}

// Replaces the whole "order_status" record in each matching row, so other members of the old
// record are gone. The reload then builds the row's data and height anew from the changed order.
void OrderBoard_iPhone::setStatus(const Json& order, const char* id, const char* name) {
  const std::string orderNum = OrderRecord(order).orderNum();
  if (orderNum.empty()) return;
  for (Json& row : pager_.rows())
    if (OrderRecord(row).orderNum() == orderNum) row["order_status"] = {{"order_status_id", id}, {"order_status_name", name}};
  if (ListView* rows = list()) rows->reloadData();
}

void OrderBoard_iPhone::closed(const Json& order) { setStatus(order, "5", "交易关闭"); }

void OrderBoard_iPhone::shippedVirtual(const Json& order) { setStatus(order, "3", "等待买家确认收货"); }

}  // namespace qzv
