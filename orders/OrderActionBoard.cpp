/*
 * Routes the order signals of a row to one method each and handles the replies of the changes
 * these send. A change first copies its order into a member, then shows the loading tip and sends
 * the request; the reply handler reads that member to know which order it concerns, and passes it
 * to the subclass. The shared OrderModel carries the result and is bound in `load`.
 */
#include "orders/OrderActionBoard.h"

#include "accounts/CurrentUserStore.h"
#include "common/BoardOpening.h"
#include "common/OpenProduct.h"
#include "market/WearsModel.h"
#include "orders/AcceptMarketBoard_iPhone.h"
#include "orders/ActivistModel.h"
#include "orders/ClaimOpenings.h"
#include "orders/OrderActions.h"
#include "orders/OrderController.h"
#include "orders/OrderModel.h"
#include "orders/OrderRecord.h"
#include "orders/SendMarketBoard_iPhone.h"
#include "platform/sdk/UsageAnalytics.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

namespace {

// Returns a reference, so the fallback is a static null that outlives the call. Callers test
// `is_object` to tell it from a real order.
const Json& recordOf(const ViewSignal& signal) {
  static const Json none;
  const Json* record = signal.objectJson();
  return record ? *record : none;
}

}  // namespace

OrderActionBoard::OrderActionBoard(Application& app) : Board(app) {
  using A = OrderActions;
  // Wraps a method so that it runs only for a signal that carries an order object.
  auto on = [this](const char* name, void (OrderActionBoard::*act)(const Json&)) {
    handle(name, [this, act](ViewSignal& signal) {
      if (recordOf(signal).is_object()) (this->*act)(recordOf(signal));
    });
  };
  on(A::MARKETDETAIL, &OrderActionBoard::openProduct);
  on(A::CLOSE, &OrderActionBoard::close);
  on(A::DELETES, &OrderActionBoard::remove);
  on(A::SEND, &OrderActionBoard::send);
  on(A::ACCEPT, &OrderActionBoard::accept);
  handle(A::PAYMENT, [this](ViewSignal& signal) {
    if (!recordOf(signal).is_object()) return;
    // `pay` gets the remembered copy, so the subclass does not depend on the signal's own data.
    orderItem_ = recordOf(signal);
    pay(orderItem_);
  });
  handle(A::RIGHTS, [this](ViewSignal& signal) { openClaim(recordOf(signal), false); });
  handle(A::RIGHTSDETAIL, [this](ViewSignal& signal) { openClaim(recordOf(signal), true); });
  // The members are passed by reference and are still null here; the handlers read them when a
  // reply arrives.
  onReply(OrderController::deleteOrder,
          changed("删除失败", "clickOrderDel", delItem_, &OrderActionBoard::deleted));
  onReply(OrderController::closeOrder,
          changed("关闭失败", "clickOrderClose", orderItem_, &OrderActionBoard::closed));
  onReply(OrderController::sendVirMarket,
          changed("发送失败", "clickSendWears", sendVirOrder_, &OrderActionBoard::shippedVirtual));
}

void OrderActionBoard::load() { orderModel_ = &bindShared<OrderModel>(); }

// Builds one reply handler from the parts in which the changes differ. `slot` must be a member of
// this board, as the handler keeps a reference to it. `orderModel_` is read inside the handler
// too, since `load` has not run when the constructor calls this.
Board::ReplyHandler OrderActionBoard::changed(const char* failure, const char* event, const Json& slot,
                                              void (OrderActionBoard::*apply)(const Json&)) {
  return [this, failure, event, &slot, apply](const ApiReply&) {
    // A missing result counts as 0 and ends here: nothing is logged and the subclass is not told.
    if (orderModel_->result().value_or(0) < 1) return app().shared<ToastCenter>().showMessage(*this, failure);
    logOrderEvent(event, OrderRecord(slot).orderNum());
    (this->*apply)(slot);
  };
}

void OrderActionBoard::logOrderEvent(const char* event, const std::string& orderNum) {
  auto* analytics = app().find<UsageAnalytics>();
  if (!analytics) return;
  const std::string own = app().shared<CurrentUserStore>().ownId().value_or("");
  analytics->event(event, {{"orderNum", orderNum}, {"user_id", own}});
}

void OrderActionBoard::push(std::shared_ptr<ViewController> board) {
  // Does nothing when the board is on no stack.
  if (BoardStack* own = stack()) own->push(std::move(board), true);
}

void OrderActionBoard::openProduct(const Json& order) {
  auto& opening = app().shared<BoardOpening<OpenProduct>>();
  // Without a registered opener the product model keeps its loaded flag, as no page follows.
  if (!opening.hasOpener()) return;
  app().shared<WearsModel>().setLoaded(false);
  push(opening.open({textAt(OrderRecord(order).product(), "product_id")}));
}

void OrderActionBoard::close(const Json& order) {
  // Stored before the request goes out, because the reply handler takes the order from here.
  // `remove` and `send` keep the same order of steps.
  orderItem_ = order;
  showLoading();
  orderModel_->closeOrder(OrderRecord(order).orderNum(), this);
}

void OrderActionBoard::remove(const Json& order) {
  delItem_ = order;
  showLoading();
  orderModel_->deleteOrder(OrderRecord(order).orderNum(), this);
}

void OrderActionBoard::send(const Json& order) {
  const OrderRecord record(order);
  // Physical goods only open the shipping board; no request is sent and `sendVirOrder_` keeps its
  // value.
  if (!record.isVirtual()) return push(Board::make<SendMarketBoard_iPhone>(app(), record.orderNum()));
  sendVirOrder_ = order;
  showLoading();
  orderModel_->sendVirMarket(record.orderNum(), this);
}

void OrderActionBoard::accept(const Json& order) {
  acceptOrder_ = order;
  push(Board::make<AcceptMarketBoard_iPhone>(app(), order));
}

void OrderActionBoard::openClaim(const Json& order, bool existing) {
  // The claim signals are not wrapped by `on`, so the check for an order object is made here.
  if (!order.is_object()) return;
  // Cleared before the board is made, so that the board does not take an earlier claim for its
  // own.
  app().shared<ActivistModel>().setLoaded(false);
  const std::string orderNum = OrderRecord(order).orderNum();
  push(existing ? ClaimOpenings::detailOfOrder(app(), orderNum) : ClaimOpenings::composer(app(), orderNum));
}

}  // namespace qzv
