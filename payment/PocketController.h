// The wallet area of the server API: the balance summary, filing a top-up
// record, filing a withdrawal request, the top-up and withdrawal records and
// the income and expense of goods, gifts and groups. Each operation is one
// row over the shared request mechanism of ApiController, with the default
// time-out; every row sends the signed-in member's id as "uid", read from
// the CurrentUserStore while the message is sending. Arguments travel as
// the message input "dict".
//
// One per Application (app.shared<PocketController>()), made at launch.
// Main-loop thread only.
#pragma once

#include "platform/api/ApiController.h"

#include <string_view>

namespace qzv {

class PocketController : public ApiController {
 public:
  static constexpr std::string_view className = "PocketController";

  explicit PocketController(Application& app);

  static constexpr OperationName getWalletTotal{className, "getWalletTotal"};
  static constexpr OperationName addRecords{className, "addRecords"};
  static constexpr OperationName addCash{className, "addCash"};
  static constexpr OperationName getDeposit{className, "getDeposit"};
  static constexpr OperationName getCash{className, "getCash"};
  static constexpr OperationName getProductIae{className, "getProductIae"};
  static constexpr OperationName getGiftIae{className, "getGiftIae"};
  static constexpr OperationName getGroupIae{className, "getGroupIae"};
};

}  // namespace qzv
