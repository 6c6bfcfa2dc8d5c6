/*
 * Loads a whole file into a string and picks big-endian numbers out of it.
 */
#include "tests/support/FileBytes.h"

#include <fstream>
#include <iterator>

namespace qzv::test {

std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t bigEndianAt(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  // The bytes 00 00 01 02 give 258; the cast stops bytes above 0x7F from sign-extending.
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace qzv::test
