// What the order list and the order detail share: the row signals of
// OrderActions that both carry out alike, and the replies of the three
// changes they send at a tap (no confirmation) through the shared
// OrderModel: close, delete and shipping virtual goods, each under the
// loading tip. A change counts when its own reply is accepted with a
// "result" of 1 or more; then the event of the change is logged and the
// subclass applies it; a result below 1 shows "关闭失败", "删除失败" or
// "发送失败"; a refusal its "msgdetail", a failure "网络错误！".
//
//   MARKETDETAIL  the product page (the shared WearsModel asked to load again)
//   CLOSE         closeOrder             DELETES  deleteOrder
//   SEND          virtual goods: sendVirMarket; else the ship board
//   ACCEPT        the receipt and review board with the order
//   RIGHTS        the claim composer     RIGHTSDETAIL  the order's claim
// (both with the shared ActivistModel asked to load again). PAYMENT
// remembers the order, as CLOSE does, and leaves the paying to the subclass.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <string>

namespace qzv {

class OrderModel;
class ViewSignal;

class OrderActionBoard : public Board {
 public:
  const Json& delItem() const { return delItem_; }
  const Json& orderItem() const { return orderItem_; }
  const Json& sendVirOrder() const { return sendVirOrder_; }
  const Json& acceptOrder() const { return acceptOrder_; }

 protected:
  explicit OrderActionBoard(Application& app);

  void load() override;

  // Pays `order` (remembered in orderItem()).
  virtual void pay(const Json& order) = 0;
  // What the subclass does with an accepted change of the remembered order.
  virtual void deleted(const Json& order) = 0;
  virtual void closed(const Json& order) = 0;
  virtual void shippedVirtual(const Json& order) = 0;

  OrderModel& orderModel() const { return *orderModel_; }
  // Logs `event` with the order number and the signed-in member's id.
  void logOrderEvent(const char* event, const std::string& orderNum);
  // Pushes `board` on this board's stack, animated.
  void push(std::shared_ptr<ViewController> board);

 private:
  void openProduct(const Json& order);
  void close(const Json& order);
  void remove(const Json& order);
  void send(const Json& order);
  void accept(const Json& order);
  void openClaim(const Json& order, bool existing);
  // The handler of a change's reply: `apply` runs for a result of 1 or more.
  ReplyHandler changed(const char* failure, const char* event, const Json& slot,
                       void (OrderActionBoard::*apply)(const Json&));

  OrderModel* orderModel_ = nullptr;
  Json delItem_;
  Json orderItem_;
  Json sendVirOrder_;
  Json acceptOrder_;
};

}  // namespace qzv
