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

  static constexpr ServerOperation getWalletTotal{className, "getWalletTotal", ApiVerb::get, "qzv.wallet.total.get"};
  static constexpr ServerOperation addRecords{className, "addRecords", ApiVerb::post, "qzv.deposit.records.add"};
  static constexpr ServerOperation addCash{className, "addCash", ApiVerb::post, "qzv.cash.records.add"};
  static constexpr ServerOperation getDeposit{className, "getDeposit", ApiVerb::get, "qzv.deposit.records.get"};
  static constexpr ServerOperation getCash{className, "getCash", ApiVerb::get, "qzv.cash.records.get"};
  static constexpr ServerOperation getProductIae{className, "getProductIae", ApiVerb::get, "qzv.product.iae.get"};
  static constexpr ServerOperation getGiftIae{className, "getGiftIae", ApiVerb::get, "qzv.gift.iae.get"};
  static constexpr ServerOperation getGroupIae{className, "getGroupIae", ApiVerb::get, "qzv.group.iae.get"};
};

}  // namespace qzv
