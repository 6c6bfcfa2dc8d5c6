// Reads the fields of a payment order string: key="value" pairs joined by
// "&", where a value may itself hold quotes and "&" (a value ends only at a
// quote followed by "&key=\"" or by the end). Stateless; any thread.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qzv {

class PaymentOrderFields {
 public:
  // The fields by key, or nullopt when the text is not an order string.
  static std::optional<std::map<std::string, std::string>> read(std::string_view orderString);
};

}  // namespace qzv
