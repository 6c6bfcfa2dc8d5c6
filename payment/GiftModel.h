// The gift model: one per gift board (Board::bindOwn<GiftModel>()), so a
// board sees only the replies to its own calls. It sends the four gift
// operations of GiftController and keeps the parts of each succeeded reply,
// replaced whole (a part the reply lacks becomes null): the list calls keep
// "page" and their list, giving keeps only msgInfo (ScreenModel). Failed
// and cancelled messages change nothing.
//
// Records kept as the server sends them:
//   GiftRecord          {"gift_id", "gift_name", "gift_img", "gift_price"}
//   GiftCategoryRecord  {"cata_id", "cata_name"}
//   GiftGiveRecord      {"user": {"user_imgs", "user_nick", "user_age"},
//                        "user_gender": {"gender_id", "gender_img"},
//                        "gift": a GiftRecord, "give_num", "give_price", "give_date"}
//
// Each operation sends one message for `requester` (the board that asks;
// the model when null) with its dictionary as the input "dict".
// Main-loop thread only.
#pragma once

#include "payment/GiftController.h"
#include "platform/api/ScreenModel.h"
#include "platform/core/Json.h"

namespace qzv {

class GiftModel : public ScreenModel {
 public:
  explicit GiftModel(Application& app);

  // One catalogue page: {"page_no", "page_size"} and, for one category, "cid".
  const InputSender getGiftItem{*this, GiftController::getGiftItem, "dict"};
  const Sender getGiftCata{*this, GiftController::getGiftCata};
  // Gives {"gid", "num", "receive_id"} from the signed-in member.
  const InputSender addGift{*this, GiftController::addGift, "dict"};
  // One page of the gifts received ("state" "0") or sent ("1"): {"state", "page_no", "page_size"}.
  const InputSender getGiftGiveItem{*this, GiftController::getGiftGiveItem, "dict"};

  // The PageInfo of the last list reply ({"page_no", "total_page"}).
  const Json& page() const { return page_; }
  const Json& giftArray() const { return giftArray_; }
  const Json& giftCataArray() const { return giftCataArray_; }
  const Json& giftGiveArray() const { return giftGiveArray_; }

 private:
  Json page_;
  Json giftArray_;
  Json giftCataArray_;
  Json giftGiveArray_;
};

}  // namespace qzv
