#include "orders/CheckoutPlaceholderBoard.h"

#include "common/PageLook.h"
#include "platform/core/Money.h"

namespace qzv {

CheckoutPlaceholderBoard::CheckoutPlaceholderBoard(Application& app, CheckoutRequest request)
    : Board(app), request_(std::move(request)) {
  declareClass("CheckoutPlaceholderBoard");
  setTabbar(Tabbar::hidden);
}

void CheckoutPlaceholderBoard::createViews() {
  PageLook::apply(*this, "收银台");
  Money unit = Money::fromMember(request_.marketData, "product_price");
  const bool option = request_.extraData.is_object();
  if (option) unit = unit + Money::fromMember(request_.extraData, "extra_price");
  query("#orderNum").text("订单号：" + request_.orderNum);
  query("#product").text(textAt(request_.marketData, "product_name"));
  query("#option").text(option ? "规格：" + textAt(request_.extraData, "extra_name") : "规格：无");
  query("#quantity").text("数量：" + std::to_string(request_.number));
  query("#message").text("留言：" + (request_.msg.empty() ? std::string("无") : request_.msg));
  query("#amount").text((unit * request_.number).yuanText());
}

}  // namespace qzv
