/*
 * Hashes text to hex through libcrypto and looks up the device's network addresses; when the
 * library or the address service is missing, the answer is an empty or zero value, not an error.
 */
#include "payment/CommonUtil.h"

#include "platform/core/Application.h"
#include "platform/core/CryptoLibrary.h"

namespace qzv {

namespace {

// The digest `kind` of `text` in hex; empty when the digest fails or
// libcrypto cannot be loaded.
std::string hexDigest(decltype(&::EVP_md5) CryptoLibrary::*kind, const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  try {
    // crypto() is called inside the try because it throws LibraryError when the library cannot be
    // loaded.
    const CryptoLibrary& library = crypto();
    if (library.EVP_Digest(text.data(), text.size(), digest, &length, (library.*kind)(), nullptr) != 1) return {};
  } catch (const LibraryError&) {
    return {};
  }
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    // The high half of the byte comes first: 0x3A gives "3a", so a 16-byte digest makes 32
    // characters.
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 0xF];
  }
  return out;
}

}  // namespace

std::string CommonUtil::md5(const std::string& text) { return hexDigest(&CryptoLibrary::EVP_md5, text); }
std::string CommonUtil::sha1(const std::string& text) { return hexDigest(&CryptoLibrary::EVP_sha1, text); }

NetworkInterfaces::AddressMap CommonUtil::getIPAddresses(Application& app) {
  auto* interfaces = app.find<NetworkInterfaces>();
  return interfaces ? interfaces->addresses() : NetworkInterfaces::AddressMap{};
}

std::string CommonUtil::getIPAddress(Application& app, bool ipv4First) {
  auto* interfaces = app.find<NetworkInterfaces>();
  return interfaces ? interfaces->preferredAddress(ipv4First) : "0.0.0.0";
}

}  // namespace qzv
