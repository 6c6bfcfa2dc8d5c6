/*
 * Makes an RSA key pair for the payment tests, gives out the private half as Base64 text, and
 * checks signatures made with it by undoing the percent escapes, decoding the Base64 and verifying
 * the bytes with OpenSSL.
 */
#include "tests/payment/TestKeys.h"

#include "common/Base64.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <map>
#include <stdexcept>

namespace qzv::test {

struct TestKey::Key {
  EVP_PKEY* pkey = nullptr;
  ~Key() { EVP_PKEY_free(pkey); }
};

// Keys sit in a function-level static map, so a size is generated on first use and the returned
// reference stays valid until the program ends.
const TestKey& TestKey::ofBits(int bits) {
  static std::map<int, std::unique_ptr<TestKey>> keys;
  auto& key = keys[bits];
  if (!key) key = std::make_unique<TestKey>(bits);
  return *key;
}

TestKey::TestKey(int bits) : key_(std::make_unique<Key>()) {
  key_->pkey = EVP_RSA_gen(static_cast<unsigned>(bits));
  if (!key_->pkey) throw std::runtime_error("no RSA key");
  PKCS8_PRIV_KEY_INFO* info = EVP_PKEY2PKCS8(key_->pkey);
  // With a null `der`, OpenSSL allocates the output buffer itself, so it must be released with
  // OPENSSL_free after the copy.
  unsigned char* der = nullptr;
  int length = i2d_PKCS8_PRIV_KEY_INFO(info, &der);
  PKCS8_PRIV_KEY_INFO_free(info);
  if (length <= 0) throw std::runtime_error("no PKCS #8");
  base64_ = base64Encoding(Bytes(der, der + length));
  OPENSSL_free(der);
}

// Defaulted here because unique_ptr needs the complete Key to destroy it.
TestKey::~TestKey() = default;

bool TestKey::verifies(const std::string& text, const std::string& escapedSignature) const {
  const Bytes signature = dataWithBase64EncodedString(unescaped(escapedSignature));
  if (signature.empty()) return false;
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  bool good = EVP_DigestVerifyInit(context, nullptr, EVP_sha1(), nullptr, key_->pkey) == 1 &&
              EVP_DigestVerify(context, signature.data(), signature.size(),
                               reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
  EVP_MD_CTX_free(context);
  return good;
}

std::string unescaped(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape needs two characters after the '%': "%2B" becomes "+", while a '%' nearer the end
    // is kept as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      plain += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

}  // namespace qzv::test
