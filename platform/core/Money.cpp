/*
 * Reads, multiplies and prints amounts held as whole cents. Both text and JSON floats go through
 * parse(), so one rounding rule covers them, while JSON integers are scaled by 100 directly. Each
 * scaling step checks for overflow and gives nullopt instead of a wrapped amount. The member
 * readers then choose what to show or count for an absent or unreadable value.
 */
#include "platform/core/Money.h"

#include <charconv>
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
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    // The sign was taken off above, so this builds the magnitude and stops as soon as it leaves 64
    // bits.
    if (__builtin_mul_overflow(whole, 10, &whole) || __builtin_add_overflow(whole, text[i] - '0', &whole))
      return std::nullopt;
    anyDigit = true;
  }
  int fraction = 0;  // hundredths
  bool roundUp = false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    int position = 0;
    // The third decimal alone decides the rounding: "1.005" gives 101 cents, "1.0049" gives 100.
    // Later digits are checked for being digits but do not count.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++position) {
      int digit = text[i] - '0';
      if (position == 0) fraction += digit * 10;
      else if (position == 1) fraction += digit;
      else if (position == 2) roundUp = digit >= 5;
      anyDigit = true;
    }
  }
  // One digit on either side of the dot is enough: ".5" and "5." are read, "." is not. Leftover
  // text such as a second dot fails here.
  if (!anyDigit || i != text.size()) return std::nullopt;
  std::int64_t cents = 0;
  // The round-up is added to the cents as a whole so it can carry: "0.995" gives 99 + 1 = 100
  // cents. The sign comes last, which makes "-0.005" -1 cent.
  if (__builtin_mul_overflow(whole, 100, &cents) || __builtin_add_overflow(cents, fraction + (roundUp ? 1 : 0), &cents))
    return std::nullopt;
  return Money(negative ? -cents : cents);
}

std::optional<Money> Money::fromJson(const Json& value) {
  std::int64_t cents = 0;
  // Comes before the signed test, which is also true for unsigned values.
  if (value.is_number_unsigned()) {
    const auto units = value.get<std::uint64_t>();
    if (units > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    if (__builtin_mul_overflow(static_cast<std::int64_t>(units), 100, &cents)) return std::nullopt;
    return Money(cents);
  }
  if (value.is_number_integer()) {
    if (__builtin_mul_overflow(value.get<std::int64_t>(), 100, &cents)) return std::nullopt;
    return Money(cents);
  }
  if (value.is_number_float()) {
    // Fixed notation, shortest text that reads back to the same double; a
    // double needs at most 309 integer digits and 17 significant decimals.
    char buffer[400];
    // Fixed notation because parse() refuses exponents. The shortest text restores the decimal
    // that was meant: the double nearest 1.005 lies just below it, yet prints as "1.005" and
    // rounds to 101 cents. Infinity and NaN print as letters, which parse() refuses.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value.get<double>(), std::chars_format::fixed);
    if (error != std::errc()) return std::nullopt;
    return parse(std::string_view(buffer, end - buffer));
  }
  if (value.is_string()) return parse(value.get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<Money> Money::operator*(std::int64_t count) const {
  std::int64_t cents = 0;
  if (__builtin_mul_overflow(cents_, count, &cents)) return std::nullopt;
  return Money(cents);
}

std::string Money::decimalText() const {
  // Negated as unsigned, because the lowest 64-bit value has no positive counterpart and negating
  // it signed would overflow.
  const std::uint64_t magnitude =
      cents_ < 0 ? 0 - static_cast<std::uint64_t>(cents_) : static_cast<std::uint64_t>(cents_);
  char buffer[32];
  // The sign is printed apart from the digits, since -5 cents has 0 whole units and would lose it.
  // Two-digit padding makes it "-0.05".
  std::snprintf(buffer, sizeof buffer, "%s%llu.%02llu", cents_ < 0 ? "-" : "",
                static_cast<unsigned long long>(magnitude / 100), static_cast<unsigned long long>(magnitude % 100));
  return buffer;
}

std::string Money::yuanText() const { return "\xEF\xBF\xA5" + decimalText(); }

// An unreadable member counts as zero just like an absent one, so callers that must tell them
// apart need fromJson.
Money Money::fromMember(const Json& record, std::string_view key) {
  const Json* value = member(record, key);
  return value ? fromJson(*value).value_or(Money()) : Money();
}

std::string Money::yuanTextAt(const Json& record, std::string_view key) {
  const Json* value = member(record, key);
  // Null is tested before fromJson, which cannot read it; it would otherwise show as empty text.
  if (!value || value->is_null()) return Money().yuanText();
  if (auto amount = fromJson(*value)) return amount->yuanText();
  return asText(*value);
}

}  // namespace qzv
