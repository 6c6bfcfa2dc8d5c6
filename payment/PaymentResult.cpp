/*
 * Joins the signature to the order string and decides from the payment client's answer whether
 * money was paid.
 */
#include "payment/PaymentResult.h"

#include "payment/DataSigner.h"
#include "platform/sdk/PaymentClient.h"

namespace qzv {

bool PaymentResult::isPaid(const Json& resultDictionary) {
  // When present, "resultStatus" decides alone: a status other than the paid one fails even beside
  // "success": true, and so does a status sent as a JSON number.
  if (const Json* status = member(resultDictionary, "resultStatus"))
    return status->is_string() && status->get<std::string>() == PaymentStatus::paid;
  const Json* success = member(resultDictionary, "success");
  if (!success) return false;
  return (success->is_boolean() && success->get<bool>()) || (success->is_string() && success->get<std::string>() == "true");
}

std::string PaymentResult::signedOrderString(const std::string& orderString, const std::string& signature,
                                             const DataSigner& signer) {
  return orderString + "&sign=\"" + signature + "\"&sign_type=\"" + signer.algorithmName() + '"';
}

}  // namespace qzv
