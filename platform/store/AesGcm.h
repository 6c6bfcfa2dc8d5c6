// Authenticated sealing of bytes with AES-256-GCM through OpenSSL: every seal
// draws a fresh random 12-byte nonce; the sealed form is nonce, ciphertext,
// 16-byte tag. Opening fails on any change to the sealed bytes, to the
// associated data, or under another key. Stateless; any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qzv {

inline constexpr std::size_t aesGcmKeySize = 32;

// `count` bytes from the system's secure random source; nullopt when it fails.
std::optional<std::string> secureRandomBytes(std::size_t count);

// Seals `plaintext` under `key` (aesGcmKeySize bytes), binding `associated` in
// unencrypted. Nullopt when the key has the wrong size or libcrypto fails or
// cannot be loaded.
std::optional<std::string> sealAesGcm(std::string_view key, std::string_view plaintext,
                                      std::string_view associated);

// The plaintext of `sealed`; nullopt when it is damaged, was sealed under
// another key or with other associated data.
std::optional<std::string> openAesGcm(std::string_view key, std::string_view sealed,
                                      std::string_view associated);

// Overwrites the bytes of `secret` so they do not linger in freed memory.
void wipe(std::string& secret);

}  // namespace qzv
