#include "payment/CheckoutLine.h"

namespace qzv {

CheckoutLine::CheckoutLine(const CheckoutRequest& request)
    : unitPrice(Money::fromMember(request.marketData, "product_price")),
      option(request.extraData),
      number(request.number) {
  if (request.returnTo == CheckoutRequest::ReturnTo::order) {
    const Json* extras = member(request.marketData, "product_extras");
    if (extras && extras->is_array() && !extras->empty()) option = extras->front();
  }
  if (!option.is_object()) option = Json();
  if (hasOption()) optionPrice = Money::fromMember(option, "extra_price");
}

}  // namespace qzv
