// Order placing ("确认订单"): the product, the chosen option, the quantity
// within the stock, the delivery address (none for virtual goods) and the
// buyer's message, with the exact total "合计：￥%.2f". "下一步" first takes
// the typed quantity, then places the order through the shared OrderModel
// and, once it is made, opens the checkout with a CheckoutRequest. The
// address is the one picked in the address picker (setting "selectAddr"),
// else the first of the buyer's addresses, shown with the full address
// line. A second "下一步" while the order is in flight sends nothing.
//
// Made for one purchase (OpenOrderPlacing); owned by its stack. Main-loop
// thread only.
#pragma once

#include "common/OpenOrderPlacing.h"
#include "platform/ui/board/Board.h"

namespace qzv {

class OrderModel;
class WearsModel;

class MarketOrderBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "MarketOrderBoard_iPhone";
  MarketOrderBoard_iPhone(Application& app, OpenOrderPlacing placing);

  int number() const { return number_; }
  // The address the order goes to; null when none.
  const Json& addrDict() const { return addrDict_; }
  const std::string& orderNum() const { return orderNum_; }

 protected:
  void load() override;
  void createViews() override;
  void willAppear() override;
  void willDisappear() override;
  void rightTouched() override;

 private:
  bool isVirtual() const;
  long long stock() const;
  void showTotal();
  void showAddress();
  void minus();
  void add();
  void takeTypedNumber();
  void placed(const ApiReply& reply);

  OpenOrderPlacing placing_;
  OrderModel* orderModel_ = nullptr;
  WearsModel* wearsModel_ = nullptr;
  int number_ = 1;
  Json addrDict_;
  std::string orderNum_;
  std::string message_;
  ApiMessagePtr adding_;
};

}  // namespace qzv
