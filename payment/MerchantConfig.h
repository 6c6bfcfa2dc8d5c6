// The merchant's Alipay configuration a paying board keeps between the
// configuration reply and the payment: "Partner" (merchant id and seller),
// "PrivateKey" (the signing key text) and "NotifyUrl". The key lives in
// this object's memory only; forget() wipes it, and so does the destructor.
//
// Owned by the paying board. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"

#include <string>

namespace qzv {

struct MerchantConfig {
  std::string partner;
  std::string seller;
  std::string privateKey;
  std::string notifyUrl;

  MerchantConfig() = default;
  // From a PaymentConfigRecord; the seller is the partner.
  explicit MerchantConfig(const Json& alipayConfig);
  ~MerchantConfig();
  MerchantConfig(const MerchantConfig&) = delete;
  MerchantConfig& operator=(const MerchantConfig&) = delete;
  MerchantConfig& operator=(MerchantConfig&& other) noexcept;

  // Partner, seller and key are all there.
  bool complete() const { return !partner.empty() && !seller.empty() && !privateKey.empty(); }
  // Wipes the key and empties every field.
  void forget();
};

}  // namespace qzv
