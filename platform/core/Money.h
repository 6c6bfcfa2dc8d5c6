// An exact amount of money in integer cents. Amounts travel as decimal text
// ("12.5", "0.10", 3) and are computed, compared and formatted without binary
// floating point.
#pragma once

#include "platform/core/Json.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qzv {

class Money {
 public:
  constexpr Money() = default;
  static constexpr Money fromCents(std::int64_t cents) { return Money(cents); }

  // Parses decimal text with an optional sign and any number of decimals;
  // digits past the second decimal are rounded half away from zero.
  // nullopt for anything else (empty text, letters, two dots, exponent) and
  // for an amount whose cents do not fit in 64 bits.
  static std::optional<Money> parse(std::string_view text);
  // Reads a JSON number or decimal text exactly (a float through its shortest
  // round-trip decimal text); nullopt when unreadable or out of range.
  static std::optional<Money> fromJson(const Json& value);
  // The member `key` of `record` read as fromJson; zero when absent or unreadable.
  static Money fromMember(const Json& record, std::string_view key);
  // Display text of the member `key`: yuanText when readable, "￥0.00" when
  // absent, the reply's own text when present but unreadable (never a wrapped
  // or zeroed amount).
  static std::string yuanTextAt(const Json& record, std::string_view key);

  constexpr std::int64_t cents() const { return cents_; }

  // "12.50", "-0.05".
  std::string decimalText() const;
  // "￥12.50" (U+FFE5), the shop's display form.
  std::string yuanText() const;

  constexpr Money operator+(Money other) const { return Money(cents_ + other.cents_); }
  constexpr Money operator-(Money other) const { return Money(cents_ - other.cents_); }
  // The amount `count` times; nullopt when the product leaves the 64-bit range.
  std::optional<Money> operator*(std::int64_t count) const;
  constexpr auto operator<=>(const Money&) const = default;

 private:
  constexpr explicit Money(std::int64_t cents) : cents_(cents) {}
  std::int64_t cents_ = 0;
};

}  // namespace qzv
