/*
 * Shows an order summary and loads the payment set-up in two steps. createViews() fills the page
 * from the request alone, while willAppear() starts the configuration request, whose reply
 * triggers the one for the pay ways.
 */
#include "orders/CheckoutPlaceholderBoard.h"

#include "common/PageLook.h"
#include "orders/OrderController.h"
#include "orders/OrderModel.h"
#include "platform/core/Money.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

CheckoutPlaceholderBoard::CheckoutPlaceholderBoard(Application& app, CheckoutRequest request)
    : Board(app), request_(std::move(request)) {
  declareClass("CheckoutPlaceholderBoard");
  setTabbar(Tabbar::hidden);
  // The loading sign stays up after this reply because the second request follows at once.
  onReply(
      OrderController::getAlipayConfig, [this](const ApiReply&) { orderModel_->getPayOrderWay(this); },
      {.keepsLoading = true});
  onReply(OrderController::getPayOrderWay, [this](const ApiReply&) {
    std::string ways;
    // The separator is added only once something is in the text, so two ways read "A、B".
    for (const Json& way : orderModel_->payWayArray()) ways += (ways.empty() ? "" : "、") + textAt(way, "pay_name");
    query("#note").text("支付方式：" + ways);
  });
}

void CheckoutPlaceholderBoard::load() { orderModel_ = &bindShared<OrderModel>(); }

void CheckoutPlaceholderBoard::willAppear() {
  app().shared<ToastCenter>().showLoading(*this);
  orderModel_->getAlipayConfig(this);
}

void CheckoutPlaceholderBoard::createViews() {
  PageLook::apply(*this, "收银台");
  Money unit = Money::fromMember(request_.marketData, "product_price");
  // An order without an option has no object here, and then no surcharge is added.
  const bool option = request_.extraData.is_object();
  if (option) unit = unit + Money::fromMember(request_.extraData, "extra_price");
  query("#orderNum").text("订单号：" + request_.orderNum);
  query("#product").text(textAt(request_.marketData, "product_name"));
  query("#option").text(option ? "规格：" + textAt(request_.extraData, "extra_name") : "规格：无");
  query("#quantity").text("数量：" + std::to_string(request_.number));
  query("#message").text("留言：" + (request_.msg.empty() ? std::string("无") : request_.msg));
  // The surcharge counts per piece: (10.00 + 2.50) × 3 gives 37.50.
  query("#amount").text((unit * request_.number).yuanText());
}

}  // namespace qzv
