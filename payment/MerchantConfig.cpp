/*
 * Holds the Alipay merchant settings and wipes the private key when they are destroyed or
 * replaced.
 */
#include "payment/MerchantConfig.h"

#include "payment/RSADataSigner.h"

namespace qzv {

MerchantConfig::MerchantConfig(const Json& alipayConfig)
    : partner(textAt(alipayConfig, "Partner")),
      seller(partner),
      privateKey(textAt(alipayConfig, "PrivateKey")),
      notifyUrl(textAt(alipayConfig, "NotifyUrl")) {}

MerchantConfig::~MerchantConfig() { forget(); }

MerchantConfig& MerchantConfig::operator=(MerchantConfig&& other) noexcept {
  // Without this check, moving an object onto itself would erase its own values.
  if (this == &other) return *this;
  forget();
  partner = std::move(other.partner);
  seller = std::move(other.seller);
  privateKey = std::move(other.privateKey);
  notifyUrl = std::move(other.notifyUrl);
  // A moved-from string may still hold its text, so the source is wiped too.
  other.forget();
  return *this;
}

void MerchantConfig::forget() {
  wipeSecret(privateKey);
  partner.clear();
  seller.clear();
  notifyUrl.clear();
}

}  // namespace qzv
