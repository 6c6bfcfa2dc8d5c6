// The rules of a withdrawal request: the checks of the amount, the Alipay
// account and the holder's name, in their order, and the masked account
// the done board shows. Texts are trimmed by the caller; lengths count
// UTF-16 code units.
//
// Stateless; any thread.
#pragma once

#include <string>
#include <string_view>

namespace qzv {

class WithdrawalForm {
 public:
  // The tip of the first failing check, "" when all pass.
  static std::string check(std::string_view price, std::string_view account, std::string_view name);
  // "支付宝" + the first three units + "****" + units 7 to 10 (as many as exist).
  static std::string maskedAccount(std::string_view account);
};

}  // namespace qzv
