/*
 * Turns libcrypto's byte results into lower-case hex text: each producing function fills a buffer
 * through crypto() and passes it to toHex, so callers handle printable strings instead of raw
 * bytes.
 */
#include "platform/im/ImCrypto.h"

#include "platform/core/CryptoLibrary.h"

#include <stdexcept>
#include <vector>

namespace qzv::imcrypto {

namespace {
std::string toHex(const unsigned char* data, std::size_t size) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(size * 2);
  // The high half goes first: for the byte 0xa7, 0xa7 >> 4 is 10, digit a, and the low half is 7,
  // giving "a7".
  for (std::size_t i = 0; i < size; ++i) {
    hex.push_back(digits[data[i] >> 4]);
    hex.push_back(digits[data[i] & 0x0f]);
  }
  return hex;
}
}  // namespace

std::string randomHex(std::size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  // The buffer starts zeroed, so carrying on after a failure could return a predictable run of
  // zeros.
  if (crypto().RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1)
    throw std::runtime_error("the system's random generator failed");
  return toHex(buffer.data(), buffer.size());
}

std::string passwordHash(std::string_view password, std::string_view salt, int iterations) {
  const CryptoLibrary& library = crypto();
  unsigned char digest[32];
  if (library.PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                        iterations, library.EVP_sha256(), sizeof digest, digest) != 1)
    throw std::runtime_error("password hashing failed");
  return toHex(digest, sizeof digest);
}

std::string sha256Hex(std::string_view text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  crypto().SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  return toHex(digest, sizeof digest);
}

bool sameSecret(std::string_view a, std::string_view b) {
  // The sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both texts.
  return a.size() == b.size() && crypto().CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace qzv::imcrypto
