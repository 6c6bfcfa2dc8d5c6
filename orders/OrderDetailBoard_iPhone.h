// "订单详情": one order, fetched again through the shared OrderModel each
// time the board is about to appear (under the loading tip), in a list of
// the other party (MarketUserCell_iPhone, 80), the order row
// (OrderDetailBottom_Cell, 180 or 240 with a buyer message), the logistics
// row (40 with a shipment of physical goods, else none), one 60-point row
// per exchange-log entry and the consignee (160 or 180, none without one).
//
// The order row's buttons and taps follow the order's own role
// ("order_user_status"), the opener's only when the order names none; the
// opener's role is written to the setting "orderType" at each appearance.
// The logistics row opens the parcel-tracking page in the system browser.
// PAYMENT asks for the payment set-up, then the pay ways, and opens the
// checkout with them; an accepted close, delete or virtual shipment clears
// the model's loaded flag and returns to the board below. The other row
// actions are OrderActionBoard's; the member row opens the seller's
// products (USERTAB) or the member's page (USERDETAIL).
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "orders/OrderActionBoard.h"
#include "orders/OrderRecord.h"

#include <string>

namespace qzv {

class ListView;

class OrderDetailBoard_iPhone : public OrderActionBoard {
 public:
  static constexpr std::string_view declaredClass = "OrderDetailBoard_iPhone";
  OrderDetailBoard_iPhone(Application& app, std::string orderNum, OrderRole orderType);

  const std::string& orderNum() const { return orderNum_; }
  OrderRole orderType() const { return orderType_; }
  const Json& order() const { return order_; }
  ListView* list();

 protected:
  void createViews() override;
  void willAppear() override;
  void didAppear() override;
  void willDisappear() override;

  void pay(const Json& order) override;
  void deleted(const Json& order) override;
  void closed(const Json& order) override;
  void shippedVirtual(const Json& order) override;

 private:
  void loaded(const ApiReply& reply);
  void configured(const ApiReply& reply);
  void payWaysArrived(const ApiReply& reply);
  void buildRows(ListView& list);
  void track();
  void openMember(bool products);
  void leave();

  std::string orderNum_;
  OrderRole orderType_;
  Json order_;
  Json payWayArray_ = Json::array();
};

}  // namespace qzv
