// The payment client library: pays a signed order string and answers with a
// result dictionary ("resultStatus" "9000" paid, "6001" cancelled by the
// person, "4000" the order could not be paid; "memo" and "result" texts),
// and processes the address the payment app returns through with the host
// "safepay". An Application service (app.install<PaymentClient>());
// main-loop thread only; results run on the main loop, once.
#pragma once

#include "platform/core/Json.h"

#include <functional>
#include <string>

namespace qzv {

struct PaymentStatus {
  static constexpr const char* paid = "9000";
  static constexpr const char* cancelled = "6001";
  static constexpr const char* failed = "4000";
};

using PaymentCallback = std::function<void(const Json& resultDictionary)>;

class PaymentClient {
 public:
  virtual ~PaymentClient() = default;

  // Pays `orderString` (fields key="value" joined by "&", ending in the
  // sign and sign_type fields); `scheme` is the client's address scheme.
  virtual void payOrder(const std::string& orderString, const std::string& scheme, PaymentCallback callback) = 0;
  // True when `address` has the host "safepay"; its result dictionary, when it
  // carries one, goes to `standby`.
  virtual bool processOrderWithPaymentResult(const std::string& address, PaymentCallback standby) = 0;
};

}  // namespace qzv
