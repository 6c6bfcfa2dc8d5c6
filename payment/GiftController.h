// The gift area of the server API: the gift catalogue (optionally of one
// category), the gift categories, giving a gift and the gifts received or
// sent. Each operation is one row over the shared request mechanism of
// ApiController with the default time-out; arguments travel as the message
// input "dict". The giver ("send_id") and the member whose gifts are listed
// ("uid") are always the signed-in member, read from the CurrentUserStore
// while the message is sending, whatever the caller's dictionary holds; a
// catalogue request without "cid" neither signs nor sends one.
//
// One per Application (app.shared<GiftController>()). Main-loop thread only.
#pragma once

#include "platform/api/ApiController.h"

#include <string_view>

namespace qzv {

class GiftController : public ApiController {
 public:
  static constexpr std::string_view className = "GiftController";

  explicit GiftController(Application& app);

  static constexpr OperationName getGiftItem{className, "getGiftItem"};
  static constexpr OperationName getGiftCata{className, "getGiftCata"};
  static constexpr OperationName addGift{className, "addGift"};
  static constexpr OperationName getGiftGiveItem{className, "getGiftGiveItem"};
};

}  // namespace qzv
