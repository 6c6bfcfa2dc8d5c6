// This machine's payment library. No payment service is reachable here and
// the merchant's public key is not known, so the signature is checked only
// for its presence: pay reads the order's "subject" and "total_fee", shows
// them on the installed PaymentPagePresenter and answers with the person's
// choice, confirm "9000", cancel "6001". An order string without subject,
// a valid amount above zero, signature or "sign_type" "RSA", a missing scheme
// or page answers "4000". The order string carries a signature and is never
// logged. Owned by the Application; main-loop thread only.
#pragma once

#include "platform/sdk/PaymentClient.h"

#include <memory>

namespace qzv {

class Application;

class PaymentPageClient final : public PaymentClient {
 public:
  explicit PaymentPageClient(Application& app) : app_(app) {}
  ~PaymentPageClient() override { *alive_ = false; }
  PaymentPageClient(const PaymentPageClient&) = delete;
  PaymentPageClient& operator=(const PaymentPageClient&) = delete;

  void payOrder(const std::string& orderString, const std::string& scheme, PaymentCallback callback) override;
  bool processOrderWithPaymentResult(const std::string& address, PaymentCallback standby) override;

  // A result dictionary with `status`, `memo` and `result`.
  static Json resultDictionary(const std::string& status, const std::string& memo, const std::string& result);

 private:
  void answer(PaymentCallback callback, Json result);

  Application& app_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
