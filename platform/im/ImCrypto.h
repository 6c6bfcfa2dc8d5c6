// The few cryptographic steps of the instant-messaging service and client:
// random ids and tokens, password hashing (PBKDF2-HMAC-SHA256 with a salt)
// and token digests, through libcrypto, loaded at the first call: each throws
// LibraryError (a std::runtime_error) when it cannot be loaded. Stateless;
// any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qzv::imcrypto {

// `bytes` random bytes from the system's generator as lower-case hex.
std::string randomHex(std::size_t bytes);

// The PBKDF2-HMAC-SHA256 digest (32 bytes, hex) of `password` with the salt.
std::string passwordHash(std::string_view password, std::string_view salt, int iterations);

// The SHA-256 digest of `text` as hex.
std::string sha256Hex(std::string_view text);

// Compares two texts in a time that does not depend on where they differ.
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace qzv::imcrypto
