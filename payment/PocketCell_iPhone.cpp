/*
 * Turns the wallet summary record into the texts of the one wallet cell and passes button taps on
 * as cell signals for the board to handle. New data rewrites the balance and the three periods,
 * each read by its own key from both the income and the expenditure object.
 */
#include "payment/PocketCell_iPhone.h"

#include "platform/core/Money.h"
#include "platform/core/Utf16.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/view/Label.h"

namespace qzv {

PocketCell_iPhone::PocketCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  const std::pair<const char*, const char*> buttons[] = {
      {"recharge", "PAYMENT"}, {"reflect", "MONEY"}, {"rechargeLog", "LOG"}, {"inouts", "INOUTS"}, {"question", "QUESTION"}};
  for (const auto& [button, signal] : buttons)
    handle(button, [this, signal = std::string(signal)](ViewSignal&) { raise(signal); });
}

void PocketCell_iPhone::dataDidChange() {
  // Data that is no object, such as the null before the first reply, is read as an empty record.
  const Json summary = data().is_object() ? data() : Json::object();
  query("#account").text(Money::yuanTextAt(summary, "price"));
  showPeriod("#today", "today_price");
  showPeriod("#week", "week_price");
  showPeriod("#month", "month_price");
}

void PocketCell_iPhone::showPeriod(std::string_view selector, std::string_view key) {
  auto sum = [this, key](const char* side) {
    const Json* sums = member(data(), side);
    return sums && sums->is_object() ? Money::yuanTextAt(*sums, key) : Money().yuanText();
  };
  const std::string income = sum("income");
  auto* label = query(selector).text(income + "/" + sum("expenditure")).as<Label>();
  // The span is counted in UTF-16 units, not bytes: "￥12.50" is 6 units but 8 bytes in UTF-8, so
  // size() would colour part of the expenditure too.
  if (label) label->addSpan({.start = 0, .length = utf16Length(income), .color = incomeColor});
}

}  // namespace qzv
