// The Alipay road both paying boards take: an Order with the merchant's
// fields and the fixed service values ("mobile.securitypay.pay", "1",
// "utf-8", "30m" and the "show_url" host of the setting "alipay_show_url"),
// signed with the merchant key by a signer made for this one payment, and
// handed with the client's scheme (setting "url_scheme") to the
// PaymentClient. The order string, the signature and the result never
// reach the log, and the signer's copies of the key are wiped when it ends.
//
// Stateless; main-loop thread only.
#pragma once

#include "payment/Order.h"
#include "platform/core/Money.h"

#include <functional>
#include <memory>
#include <string>

namespace qzv {

class Application;
class SignalResponder;
struct MerchantConfig;

class AlipayPayment {
 public:
  static constexpr const char* missingMerchantText = "缺少partner或者seller或者私钥。";

  // The order of one payment of `amount` (written with two decimals).
  static Order order(Application& app, const MerchantConfig& merchant, std::string tradeNo, std::string subject,
                     std::string body, Money amount);
  // Signs `order` with `merchant`'s key and hands it to the payment client;
  // `done(paid)` runs once with the result judged (PaymentResult), unless
  // `owner` is gone by then. False, with nothing handed, when no signature
  // came back.
  static bool pay(Application& app, const Order& order, const MerchantConfig& merchant, SignalResponder& owner,
                  std::function<void(bool paid)> done);
  // The alert of a configuration without partner, seller or key.
  static void alertMissingMerchant(Application& app);
};

}  // namespace qzv
