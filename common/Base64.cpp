/*
 * Converts between bytes and Base64 text through one alphabet and its reverse table, built at
 * compile time. Encoding takes three bytes at a time and writes four characters. Both decoders end
 * in dataWithBase64EncodedString: the lenient one is called directly, while Base64::decodeString
 * first checks the text and cuts it to whole groups. No function keeps state between calls.
 */
#include "common/Base64.h"

#include <algorithm>
#include <array>

namespace qzv {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t notInAlphabet = -1;

// The table has 128 entries, so a character must be known to be below 0x80 before it is used as an
// index; both decoders check that first.
constexpr std::array<std::int8_t, 128> makeValues() {
  std::array<std::int8_t, 128> values{};
  values.fill(notInAlphabet);
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
  return values;
}
constexpr std::array<std::int8_t, 128> valueOf = makeValues();

// Appends the bytes of the first `count` (2 to 4) values of a group.
void flushGroup(const std::uint32_t (&group)[4], int count, Bytes& out) {
  // Four 6-bit values make 24 bits: "TWFu" is 19, 22, 5, 46, which gives 0x4D616E, the bytes of
  // "Man".
  std::uint32_t bits = (group[0] << 18) | (group[1] << 12) | (group[2] << 6) | group[3];
  out.push_back(static_cast<std::uint8_t>(bits >> 16));
  if (count >= 3) out.push_back(static_cast<std::uint8_t>(bits >> 8));
  if (count == 4) out.push_back(static_cast<std::uint8_t>(bits));
}

}  // namespace

std::string base64Encoding(const Bytes& bytes) { return base64EncodingWithLineLength(bytes, 0); }

std::string base64EncodingWithLineLength(const Bytes& bytes, std::uint32_t lineLength) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4 + (lineLength ? bytes.size() / lineLength + 1 : 0));
  std::uint64_t onLine = 0;
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    std::size_t real = std::min<std::size_t>(3, bytes.size() - at);
    std::uint32_t bits = std::uint32_t(bytes[at]) << 16;
    if (real > 1) bits |= std::uint32_t(bytes[at + 1]) << 8;
    if (real > 2) bits |= bytes[at + 2];
    text += alphabet[(bits >> 18) & 63];
    text += alphabet[(bits >> 12) & 63];
    // Missing input bytes count as zero bits and their characters become "=": the single byte 0x4D
    // gives "TQ==".
    text += real > 1 ? alphabet[(bits >> 6) & 63] : '=';
    text += real > 2 ? alphabet[bits & 63] : '=';
    onLine += 4;
    // Lines break only between groups, so a length of 6 gives lines of 8 characters.
    if (lineLength != 0 && onLine >= lineLength) {
      text += '\n';
      onLine = 0;
    }
  }
  return text;
}

Bytes dataWithBase64EncodedString(std::string_view text) {
  // Checks the whole text before decoding, so a non-ASCII character after the "=" also empties the
  // result.
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return {};
  Bytes out;
  out.reserve(text.size() / 4 * 3 + 2);
  std::uint32_t group[4] = {0, 0, 0, 0};
  int count = 0;
  for (char c : text) {
    if (c == '=') break;
    std::int8_t value = valueOf[static_cast<unsigned char>(c)];
    if (value == notInAlphabet) continue;
    group[count++] = static_cast<std::uint32_t>(value);
    if (count == 4) {
      flushGroup(group, 4, out);
      count = 0;
    }
  }
  if (count >= 2) {
    // Clears values left from the previous group, which flushGroup would otherwise mix into the
    // bits.
    for (int i = count; i < 4; ++i) group[i] = 0;
    flushGroup(group, count, out);
  }
  return out;
}

Bytes Base64::decodeString(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  int padding = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A carriage return without a line feed after it falls through to the alphabet test and makes
    // the text invalid.
    if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) continue;
    if (c == '=') {
      if (++padding > 2) return {};
    } else if (static_cast<unsigned char>(c) >= 0x80 || valueOf[static_cast<unsigned char>(c)] == notInAlphabet ||
               padding > 0) {
      return {};
    }
    kept += c;
  }
  // Padding counts towards the group here: "TWE=" gives two bytes, while "TWE" is cut to nothing.
  kept.resize(kept.size() / 4 * 4);
  return dataWithBase64EncodedString(kept);
}

}  // namespace qzv
