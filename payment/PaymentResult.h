// The two rules every paying board shares: putting the signed order string
// together, and judging the payment client's result dictionary. A paid
// payment is a "resultStatus" of "9000"; without "resultStatus", a
// "success" entry counts only when it is true (JSON true or "true");
// anything else, or nothing, is a failure. "result" is not read.
//
// Stateless; any thread.
#pragma once

#include "platform/core/Json.h"

#include <string>

namespace qzv {

class DataSigner;

class PaymentResult {
 public:
  static bool isPaid(const Json& resultDictionary);
  // `orderString` followed by its escaped `signature` and the signer's
  // algorithm: ...&sign="<signature>"&sign_type="RSA".
  static std::string signedOrderString(const std::string& orderString, const std::string& signature,
                                       const DataSigner& signer);
};

}  // namespace qzv
