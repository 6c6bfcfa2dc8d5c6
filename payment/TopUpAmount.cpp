#include "payment/TopUpAmount.h"

#include "platform/core/Money.h"

#include <cctype>

namespace qzv {

namespace {

bool isDigits(std::string_view text, std::size_t least, std::size_t most) {
  if (text.size() < least || text.size() > most) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// "\d{1,10}(\.\d{1,2})?" over the whole text.
bool wellFormed(std::string_view text) {
  const auto point = text.find('.');
  if (point == std::string_view::npos) return isDigits(text, 1, 10);
  return isDigits(text.substr(0, point), 1, 10) && isDigits(text.substr(point + 1), 1, 2);
}

std::string_view trimmed(std::string_view text) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::string> TopUpAmount::check(std::string_view typed, std::string& refusal) {
  const std::string_view text = trimmed(typed);
  if (text.empty()) {
    refusal = emptyText;
    return std::nullopt;
  }
  if (!wellFormed(text)) {
    refusal = malformedText;
    return std::nullopt;
  }
  if (Money::parse(text).value_or(Money()) < Money::fromCents(100)) {
    refusal = belowOneText;
    return std::nullopt;
  }
  return std::string(text);
}

}  // namespace qzv
