#include "payment/CommonUtil.h"

#include "platform/core/Application.h"

#include <openssl/evp.h>

namespace qzv {

namespace {

std::string hexDigest(const EVP_MD* kind, const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, kind, nullptr) != 1) return {};
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 0xF];
  }
  return out;
}

}  // namespace

std::string CommonUtil::md5(const std::string& text) { return hexDigest(EVP_md5(), text); }
std::string CommonUtil::sha1(const std::string& text) { return hexDigest(EVP_sha1(), text); }

NetworkInterfaces::AddressMap CommonUtil::getIPAddresses(Application& app) {
  auto* interfaces = app.find<NetworkInterfaces>();
  return interfaces ? interfaces->addresses() : NetworkInterfaces::AddressMap{};
}

std::string CommonUtil::getIPAddress(Application& app, bool ipv4First) {
  auto* interfaces = app.find<NetworkInterfaces>();
  return interfaces ? interfaces->preferredAddress(ipv4First) : "0.0.0.0";
}

}  // namespace qzv
