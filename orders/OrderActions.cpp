/*
 * Chooses the buttons of an order row from the order's state, the viewer's role, an existing claim
 * and the claim window. `of` reads the JSON and hands plain values to the buyer or seller table,
 * which pairs each caption with its signal. Nothing is kept between calls; the caller supplies the
 * time.
 */
#include "orders/OrderActions.h"

#include "common/DateFormatter.h"

namespace qzv {

namespace {

using A = OrderActions;

OrderButton button(const char* caption, std::optional<int> right, const char* signal) {
  return {true, caption, right, signal};
}

const OrderButton hidden{};

// The position in the braces decides which button is set: delete is always second, so a new case
// must keep that order.
OrderButtons buyerButtons(OrderState state, bool claimed, bool insideWindow) {
  switch (state) {
    case OrderState::awaitingPayment:
      return {button("关闭交易", 80, A::CLOSE), hidden, button("立即支付", std::nullopt, A::PAYMENT)};
    case OrderState::paid:
      return {};
    case OrderState::shipped:
      return {hidden, hidden, button("确认收货", std::nullopt, A::ACCEPT)};
    case OrderState::completed:
      // An existing claim is tested first: it replaces opening a claim with viewing it, whatever
      // the window says.
      if (claimed) return {button("查看维权", 10, A::RIGHTSDETAIL), button("删除订单", 80, A::DELETES), hidden};
      if (insideWindow) return {hidden, button("删除订单", 80, A::DELETES), button("维权", std::nullopt, A::RIGHTS)};
      return {hidden, button("删除订单", 10, A::DELETES), hidden};
    case OrderState::closed:
      return {hidden, button("删除订单", 10, A::DELETES), hidden};
  }
  // Reached only by a state outside the cases above, which then shows no buttons.
  return {};
}

OrderButtons sellerButtons(OrderState state, bool claimed) {
  switch (state) {
    case OrderState::awaitingPayment:
      return {hidden, hidden, button("关闭交易", std::nullopt, A::CLOSE)};
    case OrderState::paid:
      return {hidden, hidden, button("发货", std::nullopt, A::SEND)};
    case OrderState::shipped:
      return {};
    case OrderState::completed:
      if (claimed) return {button("查看维权", 10, A::RIGHTSDETAIL), button("删除订单", 80, A::DELETES), hidden};
      return {hidden, button("删除订单", 10, A::DELETES), hidden};
    case OrderState::closed:
      return {hidden, button("删除订单", 10, A::DELETES), hidden};
  }
  return {};
}

}  // namespace

// A missing or unreadable receipt date counts as outside the window, so no claim is offered.
bool OrderActions::insideClaimWindow(const Json& order, TimePoint now) {
  const std::string received = textAt(order, "receipt_date");
  if (received.empty()) return false;
  auto moment = DateFormatter::defaultDateFormatter().parse(received);
  if (!moment) return false;
  // Fractions of a day count: 129600 seconds are 1.5 days. An age of exactly `claimWindowDays` is
  // already outside.
  const double ageDays = std::chrono::duration<double>(now - *moment).count() / 86400.0;
  return ageDays < claimWindowDays;
}

OrderButtons OrderActions::of(const Json& order, std::optional<OrderRole> role, TimePoint now, bool detailRow) {
  const auto state = OrderRecord(order).state();
  // Without a known role or state no button can be chosen, so all stay hidden.
  if (!role || !state) return {};
  const bool claimed = intAt(order, "order_rights").value_or(0) == 1;
  // The date is parsed only for a buyer's completed order without a claim, the one case that uses
  // it.
  OrderButtons buttons = *role == OrderRole::buyer
                             ? buyerButtons(*state, claimed, *state == OrderState::completed && !claimed &&
                                                                 insideClaimWindow(order, now))
                             : sellerButtons(*state, claimed);
  // Applies to detail rows alone and after the tables, so it overrides the delete button of either
  // role.
  if (detailRow && intAt(order, "order_del").value_or(0) >= 1) buttons.remove = hidden;
  return buttons;
}

}  // namespace qzv
