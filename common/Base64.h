// Standard Base64 (RFC 4648 alphabet, "=" padding) of byte buffers: the text
// form of every uploaded photo. Stateless functions, callable from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qzv {

using Bytes = std::vector<std::uint8_t>;

// The Base64 text of `bytes` on one line.
std::string base64Encoding(const Bytes& bytes);

// The Base64 text with a line feed after each group of four characters that
// brings the line to `lineLength` or more (so also after the last group when
// it completes a line); 0 writes no line feed.
std::string base64EncodingWithLineLength(const Bytes& bytes, std::uint32_t lineLength);

// The bytes of a Base64 text. Characters outside the alphabet are skipped;
// the first "=" ends the text. A last group of two or three characters gives
// its one or two bytes, padded or not; a lone last character is dropped. A
// text holding any non-ASCII character gives no bytes.
Bytes dataWithBase64EncodedString(std::string_view text);

// The strict reader of Base64 texts.
struct Base64 {
  // The bytes of `text`. Line feeds, and carriage returns right before one,
  // are skipped; any other character outside the alphabet, a third "=" or a
  // letter after an "=" makes the text invalid; characters after the last
  // whole group of four are dropped. An invalid or empty text gives no bytes.
  static Bytes decodeString(std::string_view text);
};

}  // namespace qzv
