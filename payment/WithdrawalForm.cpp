#include "payment/WithdrawalForm.h"

#include "platform/core/Money.h"
#include "platform/core/Utf16.h"

#include <regex>

namespace qzv {

std::string WithdrawalForm::check(std::string_view price, std::string_view account, std::string_view name) {
  static const std::regex whole("\\+?[1-9][0-9]*");
  if (price.empty()) return "金额不能为空！";
  // A text that is no amount counts as 0.
  if (Money::parse(price).value_or(Money()) < Money::fromCents(100)) return "金额不能低于1元！";
  if (!std::regex_match(price.begin(), price.end(), whole)) return "金额需为整数！";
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
