#include "platform/core/Money.h"

#include <cctype>
#include <cstdio>
#include <limits>

namespace qzv {

std::optional<Money> Money::parse(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::int64_t whole = 0;
  std::size_t i = 0;
  bool anyDigit = false;
  constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 1000;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    whole = whole * 10 + (text[i] - '0');
    if (whole > limit) return std::nullopt;
    anyDigit = true;
  }
  int fraction = 0;  // hundredths
  bool roundUp = false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    int position = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++position) {
      int digit = text[i] - '0';
      if (position == 0) fraction += digit * 10;
      else if (position == 1) fraction += digit;
      else if (position == 2) roundUp = digit >= 5;
      anyDigit = true;
    }
  }
  if (!anyDigit || i != text.size()) return std::nullopt;
  std::int64_t cents = whole * 100 + fraction + (roundUp ? 1 : 0);
  return Money(negative ? -cents : cents);
}

std::optional<Money> Money::fromJson(const Json& value) {
  if (value.is_number_integer() || value.is_number_unsigned()) return Money(value.get<std::int64_t>() * 100);
  if (value.is_number_float() || value.is_string()) return parse(asText(value));
  return std::nullopt;
}

std::string Money::decimalText() const {
  std::int64_t magnitude = cents_ < 0 ? -cents_ : cents_;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", cents_ < 0 ? "-" : "",
                static_cast<long long>(magnitude / 100), static_cast<long long>(magnitude % 100));
  return buffer;
}

std::string Money::yuanText() const { return "\xEF\xBF\xA5" + decimalText(); }

Money Money::fromMember(const Json& record, std::string_view key) {
  const Json* value = member(record, key);
  return value ? fromJson(*value).value_or(Money()) : Money();
}

}  // namespace qzv
