// The checkout ("结算") of one order awaiting payment: the product, its
// price and quantity, the option and the exact total, and one row per pay
// way the server offers. Each time it comes on screen it fetches the
// merchant configuration and the pay ways (shared OrderModel), then the
// balance (its own PocketModel), and draws the rows only once the balance
// is there. The wallet row pays with "qzv.order.item.pay" when the balance
// is strictly greater than the total; the Alipay row signs an "SP_" order
// with the merchant key and hands it to the payment client. Once paid it
// clears the order model's loaded flag and returns as its request says:
// to the lowest order list of its stack, to a new order list, or nowhere.
// One payment runs at a time; taps while one runs send nothing.
//
// Opened through OpenCheckout. Owned by its stack. Main-loop thread only.
#pragma once

#include "common/CheckoutRequest.h"
#include "payment/MerchantConfig.h"
#include "payment/Product.h"
#include "platform/ui/board/Board.h"

#include <memory>

namespace qzv {

class ListView;
class OrderModel;
class PocketModel;

class AlipayBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "AlipayBoard_iPhone";
  AlipayBoard_iPhone(Application& app, CheckoutRequest request);

  const CheckoutRequest& request() const { return request_; }
  // Whether a payment is under way (taps send nothing meanwhile).
  bool isPaying() const { return paying_; }

 protected:
  void load() override;
  void unload() override;
  void createViews() override;
  void deleteViews() override;
  void willAppear() override;
  void didAppear() override;
  void willDisappear() override;
  void rightTouched() override;

 private:
  void configurationRead(const ApiReply& reply);
  void payWaysRead(const ApiReply& reply);
  void balanceRead(const ApiReply& reply);
  void paidFromWallet(const ApiReply& reply);
  void showProduct();
  void tapped(ViewSignal& signal);
  void payFromWallet(Money balance);
  void payWithAlipay();
  void alipayFinished(bool paid);
  // Leaves as the request's return mode says; the board on top afterwards.
  ViewController* returnAfterPayment();
  void report(const char* event);

  CheckoutRequest request_;
  OrderModel* orderModel_ = nullptr;
  PocketModel* pocketModel_ = nullptr;
  Json alipayConfig_;
  Json payWay_ = Json::array();
  Json walletTotal_;
  bool balanceRead_ = false;
  Product product_;
  MerchantConfig merchant_;
  std::shared_ptr<ListView> list_;
  bool paying_ = false;
};

}  // namespace qzv
