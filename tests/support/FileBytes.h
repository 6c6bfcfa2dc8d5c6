// Reading a file a test made back: its bytes, and the big-endian numbers of
// formats such as PNG. Stateless; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace qzv::test {

// The whole of `file`; empty when it cannot be read.
std::string fileBytes(const std::filesystem::path& file);
// The 32-bit big-endian number at `at`; requires four bytes there.
std::uint32_t bigEndianAt(const std::string& bytes, std::size_t at);

}  // namespace qzv::test
