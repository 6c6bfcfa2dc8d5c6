// The libcrypto functions the client calls (digests, ciphers, keys and
// signatures, random bytes), from the library loaded at the first call that
// needs one: a run that signs, seals and hashes nothing never loads it. One
// for the process (CryptoLibrary::get(), or crypto() for short); the table
// never changes once made.
#pragma once

#include "platform/core/SharedLibrary.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace qzv {

class CryptoLibrary {
 public:
  // The loaded table; throws LibraryError when libcrypto cannot be loaded
  // (and tries again at the next call). Any thread.
  static const CryptoLibrary& get();

 private:
  CryptoLibrary() = default;
  SharedLibrary library_{"libcrypto.so.3"};

 public:
  // Digests.
  QZV_LIBRARY_FUNCTION(library_, EVP_md5);
  QZV_LIBRARY_FUNCTION(library_, EVP_sha1);
  QZV_LIBRARY_FUNCTION(library_, EVP_sha256);
  QZV_LIBRARY_FUNCTION(library_, EVP_MD_fetch);
  QZV_LIBRARY_FUNCTION(library_, EVP_Digest);
  QZV_LIBRARY_FUNCTION(library_, EVP_MD_CTX_new);
  QZV_LIBRARY_FUNCTION(library_, EVP_MD_CTX_free);
  QZV_LIBRARY_FUNCTION(library_, EVP_DigestInit_ex2);
  QZV_LIBRARY_FUNCTION(library_, EVP_DigestUpdate);
  QZV_LIBRARY_FUNCTION(library_, EVP_DigestFinal_ex);
  QZV_LIBRARY_FUNCTION(library_, SHA256);
  QZV_LIBRARY_FUNCTION(library_, PKCS5_PBKDF2_HMAC);
  // Ciphers.
  QZV_LIBRARY_FUNCTION(library_, EVP_aes_256_gcm);
  QZV_LIBRARY_FUNCTION(library_, EVP_CIPHER_CTX_new);
  QZV_LIBRARY_FUNCTION(library_, EVP_CIPHER_CTX_free);
  QZV_LIBRARY_FUNCTION(library_, EVP_CIPHER_CTX_ctrl);
  QZV_LIBRARY_FUNCTION(library_, EVP_EncryptInit_ex);
  QZV_LIBRARY_FUNCTION(library_, EVP_EncryptUpdate);
  QZV_LIBRARY_FUNCTION(library_, EVP_EncryptFinal_ex);
  QZV_LIBRARY_FUNCTION(library_, EVP_DecryptInit_ex);
  QZV_LIBRARY_FUNCTION(library_, EVP_DecryptUpdate);
  QZV_LIBRARY_FUNCTION(library_, EVP_DecryptFinal_ex);
  // Keys and signatures.
  QZV_LIBRARY_FUNCTION(library_, BIO_new_mem_buf);
  QZV_LIBRARY_FUNCTION(library_, BIO_free);
  QZV_LIBRARY_FUNCTION(library_, PEM_read_bio_PrivateKey);
  QZV_LIBRARY_FUNCTION(library_, EVP_PKEY_free);
  QZV_LIBRARY_FUNCTION(library_, EVP_PKEY_get_base_id);
  QZV_LIBRARY_FUNCTION(library_, EVP_PKEY_get_size);
  QZV_LIBRARY_FUNCTION(library_, EVP_PKEY_CTX_new);
  QZV_LIBRARY_FUNCTION(library_, EVP_PKEY_CTX_free);
  QZV_LIBRARY_FUNCTION(library_, EVP_PKEY_check);
  QZV_LIBRARY_FUNCTION(library_, EVP_DigestSignInit);
  QZV_LIBRARY_FUNCTION(library_, EVP_DigestSign);
  // Random bytes, encoding, comparison.
  QZV_LIBRARY_FUNCTION(library_, RAND_bytes);
  QZV_LIBRARY_FUNCTION(library_, EVP_EncodeBlock);
  QZV_LIBRARY_FUNCTION(library_, CRYPTO_memcmp);
};

// CryptoLibrary::get().
inline const CryptoLibrary& crypto() { return CryptoLibrary::get(); }

}  // namespace qzv
