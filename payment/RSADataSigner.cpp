#include "payment/RSADataSigner.h"

#include "common/Base64.h"
#include "platform/core/CryptoLibrary.h"
#include "platform/core/Log.h"
#include "platform/net/UrlEncoding.h"

#include <cstring>
#include <vector>

namespace qzv {

namespace {

constexpr std::size_t pemLineLength = 79;

struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { crypto().EVP_PKEY_free(key); }
};
struct ContextDeleter {
  void operator()(EVP_PKEY_CTX* context) const { crypto().EVP_PKEY_CTX_free(context); }
};
struct DigestDeleter {
  void operator()(EVP_MD_CTX* context) const { crypto().EVP_MD_CTX_free(context); }
};
struct BioDeleter {
  void operator()(BIO* bio) const { crypto().BIO_free(bio); }
};

// The private key of PEM text, or null; the BIO's copy goes with it. Throws
// LibraryError when libcrypto cannot be loaded.
std::unique_ptr<EVP_PKEY, KeyDeleter> readKey(const std::string& pem) {
  const CryptoLibrary& library = crypto();
  std::unique_ptr<BIO, BioDeleter> bio(library.BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (!bio) return nullptr;
  return std::unique_ptr<EVP_PKEY, KeyDeleter>(library.PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
}

bool keyChecks(EVP_PKEY* key) {
  const CryptoLibrary& library = crypto();
  if (library.EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) return false;
  std::unique_ptr<EVP_PKEY_CTX, ContextDeleter> context(library.EVP_PKEY_CTX_new(key, nullptr));
  return context && library.EVP_PKEY_check(context.get()) == 1;
}

// PKCS #1 v1.5 over the SHA-1 DigestInfo of `text`, sized from the key.
std::optional<std::vector<unsigned char>> sign(EVP_PKEY* key, const std::string& text) {
  const CryptoLibrary& library = crypto();
  std::unique_ptr<EVP_MD_CTX, DigestDeleter> context(library.EVP_MD_CTX_new());
  if (!context || library.EVP_DigestSignInit(context.get(), nullptr, library.EVP_sha1(), nullptr, key) != 1)
    return std::nullopt;
  std::vector<unsigned char> signature(static_cast<std::size_t>(library.EVP_PKEY_get_size(key)));
  std::size_t length = signature.size();
  if (library.EVP_DigestSign(context.get(), signature.data(), &length,
                             reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 1)
    return std::nullopt;
  signature.resize(length);
  return signature;
}

}  // namespace

void wipeSecret(std::string& secret) {
  // Not optimised away, and needs no libcrypto: the destructor wipes.
  if (!secret.empty()) explicit_bzero(secret.data(), secret.size());
  secret.clear();
}

RSADataSigner::RSADataSigner(std::string privateKey, Log& log) : privateKey_(std::move(privateKey)), log_(log) {}

RSADataSigner::~RSADataSigner() { wipeSecret(privateKey_); }

std::string RSADataSigner::formatPrivateKey(const std::string& key) {
  std::string pem = "-----BEGIN PRIVATE KEY-----\n";
  std::size_t inLine = 0;
  for (char c : key) {
    if (c == '\r' || c == '\n') continue;
    if (inLine == pemLineLength) {
      pem += '\n';
      inLine = 0;
    }
    pem += c;
    ++inLine;
  }
  pem += "\n-----END PRIVATE KEY-----";
  return pem;
}

std::string RSADataSigner::urlEncodedString(const std::string& text) { return percentEscape(text); }

std::optional<std::string> RSADataSigner::signString(const std::string& text) {
  std::string pem = formatPrivateKey(privateKey_);
  wipeSecret(privateKey_);
  std::unique_ptr<EVP_PKEY, KeyDeleter> key;
  try {
    key = readKey(pem);
  } catch (const LibraryError& error) {
    wipeSecret(pem);
    log_.debug(error.what());
    return std::nullopt;
  }
  wipeSecret(pem);
  if (!key) {
    log_.debug(unreadableKeyLine);
    return std::nullopt;
  }
  if (!keyChecks(key.get())) return std::nullopt;
  auto signature = sign(key.get(), text);
  if (!signature) return std::nullopt;
  return urlEncodedString(base64Encoding(Bytes(signature->begin(), signature->end())));
}

std::unique_ptr<DataSigner> makeRsaSigner(const std::string& privateKey, Log& log) {
  return std::make_unique<RSADataSigner>(privateKey, log);
}

}  // namespace qzv
