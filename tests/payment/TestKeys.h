// RSA keys made by the tests (none is committed): the private key as the
// server sends it (Base64 of PKCS #8, one line) and a check of a signature
// with the matching public key.
#pragma once

#include <memory>
#include <string>

namespace qzv::test {

class TestKey {
 public:
  // A fresh key of `bits`; the same object for the same size within a run.
  static const TestKey& ofBits(int bits);

  explicit TestKey(int bits);
  ~TestKey();
  TestKey(const TestKey&) = delete;
  TestKey& operator=(const TestKey&) = delete;

  // Base64 of the PKCS #8 private key, without header, footer or breaks.
  const std::string& base64() const { return base64_; }
  // Whether `escapedSignature` (percent-escaped Base64) is a PKCS #1 v1.5
  // SHA-1 signature of `text` under this key.
  bool verifies(const std::string& text, const std::string& escapedSignature) const;

 private:
  struct Key;
  std::unique_ptr<Key> key_;
  std::string base64_;
};

// `text` with its "%XX" escapes undone.
std::string unescaped(const std::string& text);

}  // namespace qzv::test
