/*
 * Builds the text that the merchant key signs from whichever order fields are set, walking a fixed
 * table and then the extra pairs.
 */
#include "payment/Order.h"

#include <utility>

namespace qzv {

std::string Order::description() const {
  // The table points at the optionals, so a field set to "" stays distinct from an unset one: an
  // empty productDescription is written as body="".
  const std::pair<const char*, const std::optional<std::string>*> fields[] = {
      {"partner", &partner},         {"seller_id", &seller},           {"out_trade_no", &tradeNO},
      {"subject", &productName},     {"body", &productDescription},    {"total_fee", &amount},
      {"notify_url", &notifyURL},    {"service", &service},            {"payment_type", &paymentType},
      {"_input_charset", &inputCharset}, {"it_b_pay", &itBPay},        {"show_url", &showUrl},
      {"sign_date", &rsaDate},       {"app_id", &appID},
  };
  std::string text;
  auto write = [&text](const std::string& key, const std::string& value, bool first) {
    if (!first) text += '&';
    text += key + "=\"" + value + '"';
  };
  for (const auto& [key, value] : fields)
    if (*value) write(key, **value, key == std::string_view("partner"));
  // A std::map iterates in key order, so the same extra pairs give the same text in whatever order
  // they were added.
  for (const auto& [key, value] : extraParams) write(key, value, false);
  return text;
}

}  // namespace qzv
