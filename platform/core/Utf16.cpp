/*
 * Converts between UTF-8 and UTF-16 through ICU. The cutting functions turn the whole text into
 * UTF-16, choose the cut there and convert the kept part back, while trimWhitespace() works on
 * ICU's string directly and asciiLower() on bytes.
 */
#include "platform/core/Utf16.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

namespace qzv {

std::u16string toUtf16(std::string_view utf8) {
  // ICU puts U+FFFD in place of ill-formed UTF-8, so such input does not come back byte for byte.
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  return std::u16string(text.getBuffer(), text.getBuffer() + text.length());
}

std::string fromUtf16(std::u16string_view utf16) {
  icu::UnicodeString text(utf16.data(), static_cast<int32_t>(utf16.size()));
  std::string result;
  text.toUTF8String(result);
  return result;
}

std::size_t utf16Length(std::string_view utf8) { return toUtf16(utf8).size(); }

std::string utf16Prefix(std::string_view utf8, std::size_t units) {
  std::u16string text = toUtf16(utf8);
  if (units >= text.size()) return std::string(utf8);
  // A lead surrogate just before the cut means its trail would be lost. For "a" and one emoji (3
  // units), a prefix of 2 becomes 1 and gives "a".
  if (units > 0 && U16_IS_LEAD(text[units - 1])) --units;
  return fromUtf16(std::u16string_view(text).substr(0, units));
}

std::string utf16DropLast(std::string_view utf8, std::size_t units) {
  std::u16string text = toUtf16(utf8);
  if (units >= text.size()) return std::string();
  std::size_t keep = text.size() - units;
  // Dropping 1 unit from the same text keeps 2, which ends on the lead, so only "a" stays.
  if (keep > 0 && U16_IS_LEAD(text[keep - 1])) --keep;
  return fromUtf16(std::u16string_view(text).substr(0, keep));
}

std::string trimWhitespace(std::string_view utf8) {
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  int32_t start = 0, end = text.length();
  while (start < end && u_isUWhiteSpace(text.char32At(start))) start = text.moveIndex32(start, 1);
  // For a text of white space alone start has already reached end, and the result is empty.
  while (end > start) {
    int32_t previous = text.moveIndex32(end, -1);
    if (!u_isUWhiteSpace(text.char32At(previous))) break;
    end = previous;
  }
  std::string result;
  text.tempSubStringBetween(start, end).toUTF8String(result);
  return result;
}

std::string asciiLower(std::string_view text) {
  std::string result(text);
  // Bytes of multi-byte UTF-8 characters lie outside A to Z, whether char is signed or not, so
  // they pass unchanged.
  for (char& c : result) if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return result;
}

}  // namespace qzv
