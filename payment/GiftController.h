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

  static constexpr ServerOperation getGiftItem{className, "getGiftItem", ApiVerb::get, "qzv.gift.item.get"};
  static constexpr ServerOperation getGiftCata{className, "getGiftCata", ApiVerb::get, "qzv.giftcata.item.get"};
  static constexpr ServerOperation addGift{className, "addGift", ApiVerb::post, "qzv.gift.give.add"};
  static constexpr ServerOperation getGiftGiveItem{className, "getGiftGiveItem", ApiVerb::get, "qzv.gift.give.get"};
};

}  // namespace qzv
