// Opening contract: the payment of a group's joining fee, owned by payment;
// the caller pushes it on its stack. Once paid, the payment adds the member
// through the shared FindModel, whose reply reaches the group page below.
#pragma once

#include <string>

namespace qzv {

struct OpenGroupFeePayment {
  std::string gid;    // the group's "group_id"
  std::string type;   // "custom" from the group page
  std::string price;  // the fee as the record's decimal text
};

}  // namespace qzv
