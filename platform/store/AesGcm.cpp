/*
 * Seals and opens byte strings with AES-256-GCM through the libcrypto functions that crypto()
 * gives access to. The sealed string is nonce, ciphertext and tag in a row, and openAesGcm cuts it
 * at the offsets sealAesGcm wrote. Each call makes its own context and chains the library steps
 * with &&, so the first failing step stops the rest and the caller gets nullopt.
 */
#include "platform/store/AesGcm.h"

#include "platform/core/CryptoLibrary.h"

#include <cstring>
#include <memory>

namespace qzv {
namespace {

constexpr int nonceSize = 12;
constexpr int tagSize = 16;

struct ContextFree {
  // Runs for a non-null context only, so crypto() has already returned once by then.
  void operator()(EVP_CIPHER_CTX* context) const { crypto().EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// A new cipher context; null when libcrypto cannot make one (or cannot load).
CipherContext newContext() {
  try {
    return CipherContext(crypto().EVP_CIPHER_CTX_new());
  } catch (const LibraryError&) {
    return nullptr;
  }
}

const unsigned char* bytesOf(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

std::optional<std::string> secureRandomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  try {
    if (crypto().RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
      return std::nullopt;
  } catch (const LibraryError&) {
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> sealAesGcm(std::string_view key, std::string_view plaintext,
                                      std::string_view associated) {
  if (key.size() != aesGcmKeySize) return std::nullopt;
  auto nonce = secureRandomBytes(nonceSize);
  CipherContext context = newContext();
  if (!nonce || !context) return std::nullopt;
  const CryptoLibrary& library = crypto();

  std::string sealed = *nonce;
  // The cipher writes through raw pointers, so the full size is set first: 5 bytes of plaintext
  // need 12 + 5 + 16 = 33. The pointer is taken after the resize, which may move the buffer.
  sealed.resize(nonceSize + plaintext.size() + tagSize);
  auto* out = reinterpret_cast<unsigned char*>(sealed.data()) + nonceSize;
  int length = 0;
  int finalLength = 0;
  // An update with a null output feeds the associated data, which must come before the plaintext.
  // The tag exists only after the final call. GCM ciphertext is as long as its plaintext, so the
  // tag goes right behind it.
  bool sealedWell =
      library.EVP_EncryptInit_ex(context.get(), library.EVP_aes_256_gcm(), nullptr, bytesOf(key),
                                 bytesOf(*nonce)) == 1 &&
      library.EVP_EncryptUpdate(context.get(), nullptr, &length, bytesOf(associated),
                                static_cast<int>(associated.size())) == 1 &&
      library.EVP_EncryptUpdate(context.get(), out, &length, bytesOf(plaintext),
                                static_cast<int>(plaintext.size())) == 1 &&
      library.EVP_EncryptFinal_ex(context.get(), out + length, &finalLength) == 1 &&
      library.EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, tagSize, out + plaintext.size()) == 1;
  if (!sealedWell) return std::nullopt;
  return sealed;
}

std::optional<std::string> openAesGcm(std::string_view key, std::string_view sealed,
                                      std::string_view associated) {
  // An empty plaintext seals to 28 bytes, the shortest valid form; anything less would make the
  // subtraction below wrap around.
  if (key.size() != aesGcmKeySize || sealed.size() < nonceSize + tagSize) return std::nullopt;
  CipherContext context = newContext();
  if (!context) return std::nullopt;
  const CryptoLibrary& library = crypto();

  std::string_view ciphertext = sealed.substr(nonceSize, sealed.size() - nonceSize - tagSize);
  // Copied because the control call takes a pointer to writable memory.
  std::string tag(sealed.substr(sealed.size() - tagSize));
  std::string plaintext(ciphertext.size(), '\0');
  auto* out = reinterpret_cast<unsigned char*>(plaintext.data());
  int length = 0;
  int finalLength = 0;
  // The update already writes plaintext, but only the final call compares the tag, so the tag must
  // be set before it and the output does not count until every step returned 1.
  bool opened =
      library.EVP_DecryptInit_ex(context.get(), library.EVP_aes_256_gcm(), nullptr, bytesOf(key),
                                 bytesOf(sealed)) == 1 &&
      library.EVP_DecryptUpdate(context.get(), nullptr, &length, bytesOf(associated),
                                static_cast<int>(associated.size())) == 1 &&
      library.EVP_DecryptUpdate(context.get(), out, &length, bytesOf(ciphertext),
                                static_cast<int>(ciphertext.size())) == 1 &&
      library.EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, tagSize, tag.data()) == 1 &&
      library.EVP_DecryptFinal_ex(context.get(), out + length, &finalLength) == 1;
  if (!opened) {
    // The buffer may hold decrypted bytes that failed authentication.
    wipe(plaintext);
    return std::nullopt;
  }
  return plaintext;
}

void wipe(std::string& secret) {
  // Not optimised away, and needs no libcrypto: a destructor may wipe.
  if (!secret.empty()) explicit_bzero(secret.data(), secret.size());
  secret.clear();
}

}  // namespace qzv
