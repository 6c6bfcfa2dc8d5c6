/*
 * Checks an order string, shows its subject and amount on the payment page and turns the person's
 * choice into a result dictionary; it also reads such a dictionary out of a return address.
 * payOrder() tests the order before it looks up the page, and refusals and choices alike go
 * through answer(), which posts them to the main loop. processOrderWithPaymentResult() takes the
 * same path for a dictionary found in the query.
 */
#include "platform/sdk/PaymentPageClient.h"

#include "platform/sdk/PaymentOrderFields.h"
#include "platform/sdk/PaymentPagePresenter.h"

#include "platform/core/Application.h"

#include <cctype>

namespace qzv {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string percentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Needs two hex digits after the sign: "%7B" becomes 7 * 16 + 11 = 123, "{". An incomplete or
    // invalid escape such as "%G1" is copied unchanged.
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The host of "scheme://host/path?query", lower-cased; empty when there is none.
std::string hostOf(const std::string& address) {
  auto marker = address.find("://");
  if (marker == std::string::npos) return "";
  auto start = marker + 3;
  auto end = address.find_first_of("/?#", start);
  std::string host = address.substr(start, end == std::string::npos ? std::string::npos : end - start);
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return host;
}

}  // namespace

Json PaymentPageClient::resultDictionary(const std::string& status, const std::string& memo,
                                         const std::string& result) {
  return Json{{"resultStatus", status}, {"memo", memo}, {"result", result}};
}

void PaymentPageClient::answer(PaymentCallback callback, Json result) {
  // The callback runs on a later turn of the loop, and not at all once this object is destroyed.
  app_.loop().post([alive = std::weak_ptr<bool>(alive_), callback = std::move(callback), result = std::move(result)] {
    if (!alive.expired() && callback) callback(result);
  });
}

void PaymentPageClient::payOrder(const std::string& orderString, const std::string& scheme,
                                 PaymentCallback callback) {
  // Moves the callback away, so each use must return at once. Only the reason is logged, not the
  // order string.
  auto refuse = [&](const std::string& why) {
    app_.log().warning("payment refused: " + why);
    answer(std::move(callback), resultDictionary(PaymentStatus::failed, why, ""));
  };
  if (scheme.empty()) return refuse("no address scheme to return to");
  auto fields = PaymentOrderFields::read(orderString);
  if (!fields) return refuse("the order string is malformed");
  auto field = [&](const char* key) -> const std::string* {
    auto found = fields->find(key);
    return found == fields->end() ? nullptr : &found->second;
  };
  const std::string* subject = field("subject");
  const std::string* fee = field("total_fee");
  const std::string* sign = field("sign");
  const std::string* signType = field("sign_type");
  if (!subject || !fee) return refuse("the order names no subject or amount");
  if (!sign || sign->empty() || !signType || *signType != "RSA") return refuse("the order is not signed");
  auto amount = Money::parse(*fee);
  if (!amount || amount->cents() <= 0) return refuse("the order's amount is not a positive sum");
  auto* page = app_.find<PaymentPagePresenter>();
  if (!page) return refuse("no payment page is installed");

  const std::string* tradeNo = field("out_trade_no");
  // Trade number 17 gives out_trade_no="17"&success="true", the same form as an order string;
  // without a number the value is empty.
  std::string receipt = "out_trade_no=\"" + (tradeNo ? *tradeNo : std::string()) + "\"&success=\"true\"";
  // Shared by all copies of the lambda, so a page that decides twice gets one answer; the callback
  // has been moved out by then.
  auto once = std::make_shared<bool>(false);
  page->present(*subject, *amount,
                [this, alive = std::weak_ptr<bool>(alive_), once, receipt, callback = std::move(callback)](
                    bool confirmed) mutable {
                  if (alive.expired() || *once) return;
                  *once = true;
                  answer(std::move(callback),
                         confirmed ? resultDictionary(PaymentStatus::paid, "", receipt)
                                   : resultDictionary(PaymentStatus::cancelled, "用户取消支付", ""));
                });
}

bool PaymentPageClient::processOrderWithPaymentResult(const std::string& address, PaymentCallback standby) {
  if (hostOf(address) != "safepay") return false;
  auto query = address.find('?');
  if (query != std::string::npos) {
    // The whole query is taken as one percent-encoded JSON object. Anything else leaves standby
    // uncalled, yet the address still counts as handled.
    auto result = parseJson(percentDecoded(std::string_view(address).substr(query + 1)));
    if (result && result->is_object()) answer(std::move(standby), *result);
  }
  return true;
}

}  // namespace qzv
