/*
 * Splits an order string into its fields in one pass from left to right. read() uses
 * fieldStartsAt() both to demand a field at each start and to tell a closing quote from one inside
 * a value. A repeated key keeps its last value.
 */
#include "platform/sdk/PaymentOrderFields.h"

#include <cctype>

namespace qzv {
namespace {

bool isKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// True when `text` holds key="... at `at`.
bool fieldStartsAt(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && isKeyChar(text[end])) ++end;
  return end > at && end + 1 < text.size() && text[end] == '=' && text[end + 1] == '"';
}

}  // namespace

std::optional<std::map<std::string, std::string>> PaymentOrderFields::read(std::string_view text) {
  std::map<std::string, std::string> fields;
  std::size_t at = 0;
  while (at < text.size()) {
    if (!fieldStartsAt(text, at)) return std::nullopt;
    std::size_t equals = text.find('=', at);
    std::string key(text.substr(at, equals - at));
    std::size_t valueStart = equals + 2, close = valueStart;
    for (;; ++close) {
      if (close >= text.size()) return std::nullopt;
      if (text[close] != '"') continue;
      if (close + 1 == text.size()) break;
      // In a="x"&b="y" the quote at 4 closes the value because b=" starts at 6, where the next
      // round begins. In a="x"& nothing follows, so the scan runs off the end and the text is
      // rejected.
      if (text[close + 1] == '&' && fieldStartsAt(text, close + 2)) break;
    }
    fields[key] = std::string(text.substr(valueStart, close - valueStart));
    at = close + 1 == text.size() ? text.size() : close + 2;
  }
  if (fields.empty()) return std::nullopt;
  return fields;
}

}  // namespace qzv
