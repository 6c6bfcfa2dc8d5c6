// The check of a typed top-up amount: trimmed, one to ten digits with at
// most two decimals as the whole text, and at least 1 yuan. Stateless.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qzv {

class TopUpAmount {
 public:
  static constexpr const char* emptyText = "金额不能为空！";
  static constexpr const char* malformedText = "请输入正确的金额！";
  static constexpr const char* belowOneText = "金额不能小于1元！";

  // The trimmed text when it passes; otherwise nullopt and `refusal` the tip to show.
  static std::optional<std::string> check(std::string_view typed, std::string& refusal);
};

}  // namespace qzv
