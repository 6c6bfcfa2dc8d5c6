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
  // nullopt for anything else (empty text, letters, two dots, exponent).
  static std::optional<Money> parse(std::string_view text);
  // Reads a JSON number or decimal text.
  static std::optional<Money> fromJson(const Json& value);
  // The member `key` of `record` read as fromJson; zero when absent or unreadable.
  static Money fromMember(const Json& record, std::string_view key);

  constexpr std::int64_t cents() const { return cents_; }

  // "12.50", "-0.05".
  std::string decimalText() const;
  // "￥12.50" (U+FFE5), the shop's display form.
  std::string yuanText() const;

  constexpr Money operator+(Money other) const { return Money(cents_ + other.cents_); }
  constexpr Money operator-(Money other) const { return Money(cents_ - other.cents_); }
  constexpr Money operator*(std::int64_t count) const { return Money(cents_ * count); }
  constexpr auto operator<=>(const Money&) const = default;

 private:
  constexpr explicit Money(std::int64_t cents) : cents_(cents) {}
  std::int64_t cents_ = 0;
};

}  // namespace qzv
