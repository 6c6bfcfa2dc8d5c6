/*
 * Reads both prices and the option out of the request, then works out the total in whole cents.
 */
#include "payment/CheckoutLine.h"

namespace qzv {

namespace {

// The price at `key`; nullopt when it is present but unreadable.
std::optional<Money> priceAt(const Json& record, std::string_view key) {
  const Json* value = member(record, key);
  // An absent or null price counts as a readable 0 and does not block the total.
  return value && !value->is_null() ? Money::fromJson(*value) : Money();
}

}  // namespace

CheckoutLine::CheckoutLine(const CheckoutRequest& request) : option(request.extraData), number(request.number) {
  const auto unit = priceAt(request.marketData, "product_price");
  unitPrice = unit.value_or(Money());
  pricesRead = unit.has_value();
  if (request.returnTo == CheckoutRequest::ReturnTo::order) {
    const Json* extras = member(request.marketData, "product_extras");
    // With no entry there, the request's own option stays.
    if (extras && extras->is_array() && !extras->empty()) option = extras->front();
  }
  if (!option.is_object()) option = Json();
  if (hasOption()) {
    const auto extra = priceAt(option, "extra_price");
    optionPrice = extra.value_or(Money());
    pricesRead = pricesRead && extra.has_value();
  }
}

std::optional<Money> CheckoutLine::total() const {
  std::int64_t each = 0;
  // Prices of 1250 and 100 cents for 3 pieces give 1350 × 3 = 4050; adding the two prices is
  // checked for overflow first.
  if (!pricesRead || __builtin_add_overflow(unitPrice.cents(), optionPrice.cents(), &each)) return std::nullopt;
  return Money::fromCents(each) * number;
}

}  // namespace qzv
