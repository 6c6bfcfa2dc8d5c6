// One payment order for the payment client library: the merchant, the trade
// number, what is bought and the amount, and the fixed service values,
// written by description() as the order string that the merchant key signs:
// key="value" fields joined by "&" in a fixed order ("partner" first), the
// fields not set left out, values inserted verbatim (quotes, "&" and
// non-ASCII text neither escaped nor encoded), then the extra pairs.
//
// A plain value; any thread.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace qzv {

struct Order {
  std::optional<std::string> partner;             // "partner"
  std::optional<std::string> seller;              // "seller_id"
  std::optional<std::string> tradeNO;             // "out_trade_no"
  std::optional<std::string> productName;         // "subject"
  std::optional<std::string> productDescription;  // "body"
  std::optional<std::string> amount;              // "total_fee"
  std::optional<std::string> notifyURL;           // "notify_url"
  std::optional<std::string> service;             // "service"
  std::optional<std::string> paymentType;         // "payment_type"
  std::optional<std::string> inputCharset;        // "_input_charset"
  std::optional<std::string> itBPay;              // "it_b_pay"
  std::optional<std::string> showUrl;             // "show_url"
  std::optional<std::string> rsaDate;             // "sign_date"
  std::optional<std::string> appID;               // "app_id"
  std::map<std::string, std::string> extraParams;  // each key as it is

  // The order string, one line without a trailing separator.
  std::string description() const;
};

}  // namespace qzv
