// "我的订单": the signed-in member's orders in two tabs, bought ("buy", role
// "1", the first) and sold ("sale", role "2"), 20 a page through the shared
// OrderModel, with pull-to-refresh and load-more. Each row is an
// OrderBottomCell_iPhone seen in the tab's role, 180 points high or 240
// with a buyer message. The board asks for page 1 when it comes on screen
// with the model's loaded flag clear (the openers and every board that
// changes an order clear it) and on each tab tap, also of the tab shown;
// it writes the tab's role to the setting "orderType" then, and the other
// tab's rows go. Only the reply to its latest request counts: a failed
// page is asked again by the next load-more, and a late reply for the tab
// left behind is dropped. The back
// button returns to the first board of the stack.
//
// Rows: DETAILS opens the order detail in the tab's role; PAYMENT opens the
// checkout (its tip goes as it opens); the rest as OrderActionBoard. Only
// its own replies count: an accepted close or virtual shipment gives the
// remembered order's rows the new status (5 "交易关闭", 3
// "等待买家确认收货"), a delete removes it.
//
// Made anew by each opening (OpenOrderList); owned by its stack. Main-loop
// thread only.
#pragma once

#include "common/Pager.h"
#include "orders/OrderActionBoard.h"
#include "orders/OrderRecord.h"

namespace qzv {

class ListView;

class OrderBoard_iPhone : public OrderActionBoard {
 public:
  static constexpr std::string_view declaredClass = "OrderBoard_iPhone";
  static constexpr int pageSize = 20;

  explicit OrderBoard_iPhone(Application& app);

  const Json& orderArray() const { return pager_.rows(); }
  // The last page that arrived; 0 before the first.
  int pageNo() const { return pager_.page(); }
  OrderRole orderType() const { return orderType_; }
  ListView* list();

 protected:
  void createViews() override;
  void willAppear() override;
  void willDisappear() override;
  void leftTouched() override;

  void pay(const Json& order) override;
  void deleted(const Json& order) override;
  void closed(const Json& order) override;
  void shippedVirtual(const Json& order) override;

 private:
  void showTab();
  void selectTab(OrderRole role);
  void requestFirstPage();
  void searched(const ApiReply& reply);
  void buildRows(ListView& list);
  void setStatus(const Json& order, const char* id, const char* name);
  void openDetail(const Json& order);

  Pager pager_;
  OrderRole orderType_ = OrderRole::buyer;
};

}  // namespace qzv
