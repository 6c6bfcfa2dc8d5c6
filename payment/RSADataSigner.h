// Signs order strings with the merchant's RSA private key: the key text as
// the server sends it (Base64 of a PKCS #8 private key, line breaks allowed)
// becomes PEM text in memory, the key is read and checked, and the SHA-1
// digest of the text's UTF-8 bytes is signed with PKCS #1 v1.5; the
// signature, as long as the key's modulus whatever its size, is Base64
// encoded and percent-escaped. The key text, the PEM text and the parsed
// key are wiped from memory when signing ends; nothing is written to a file
// or to the log but the one line of an unreadable key.
//
// Made for one signing by makeRsaSigner and dropped after it. Copying is
// deleted. Any thread; the log line goes to `log`.
#pragma once

#include "payment/DataSigner.h"

#include <memory>
#include <string>

namespace qzv {

class Log;

class RSADataSigner final : public DataSigner {
 public:
  static constexpr const char* unreadableKeyLine = "rsa_private read error : private key is NULL";

  RSADataSigner(std::string privateKey, Log& log);
  ~RSADataSigner() override;
  RSADataSigner(const RSADataSigner&) = delete;
  RSADataSigner& operator=(const RSADataSigner&) = delete;

  std::string algorithmName() const override { return "RSA"; }
  // nullopt for an unreadable key (and the log line), a key that fails its
  // check, a failed RSA operation, or libcrypto not loaded (and the loader's
  // reason in the log).
  std::optional<std::string> signString(const std::string& text) override;

  // The key text as PEM: header, every character but CR and LF in lines of
  // 79, footer.
  static std::string formatPrivateKey(const std::string& key);
  // `text` percent-escaped from its UTF-8 bytes; every "+", "/" and "=" escaped.
  static std::string urlEncodedString(const std::string& text);

 private:
  std::string privateKey_;
  Log& log_;
};

// A signer for one signing with a copy of `privateKey`.
std::unique_ptr<DataSigner> makeRsaSigner(const std::string& privateKey, Log& log);

// Wipes `secret`'s characters before it is cleared.
void wipeSecret(std::string& secret);

}  // namespace qzv
