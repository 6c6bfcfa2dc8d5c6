#include "payment/WithdrawalForm.h"

#include "platform/core/Money.h"
#include "platform/core/Utf16.h"

#include <cstdlib>
#include <regex>

namespace qzv {

namespace {

constexpr const char* belowOneText = "金额不能低于1元！";
constexpr const char* notWholeText = "金额需为整数！";

// True when `price` is a number of 1 or more in decimal notation that no
// exact amount holds (an exponent, or more cents than 64 bits hold).
bool isUnreadableAmount(std::string_view price) {
  if (price.find_first_not_of("+-.0123456789eE") != std::string_view::npos) return false;
  const std::string text(price);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && value >= 1;
}

}  // namespace

std::string WithdrawalForm::check(std::string_view price, std::string_view account, std::string_view name) {
  static const std::regex whole("\\+?[1-9][0-9]*");
  if (price.empty()) return "金额不能为空！";
  const std::optional<Money> amount = Money::parse(price);
  // A number too large for an amount is malformed, not small; a text that
  // is no number counts as 0.
  if (!amount && isUnreadableAmount(price)) return notWholeText;
  if (amount.value_or(Money()) < Money::fromCents(100)) return belowOneText;
  if (!std::regex_match(price.begin(), price.end(), whole)) return notWholeText;
  if (account.empty()) return "帐户不能为空！";
  if (utf16Length(account) <= 10) return "请输入正确账号！";
  if (name.empty()) return "姓名不能为空！";
  return "";
}

std::string WithdrawalForm::maskedAccount(std::string_view account) {
  const std::u16string units = toUtf16(account);
  auto part = [&units](std::size_t from, std::size_t count) {
    return from < units.size() ? fromUtf16(std::u16string_view(units).substr(from, count)) : std::string();
  };
  return "支付宝" + part(0, 3) + "****" + part(7, 4);
}

}  // namespace qzv
