/*
 * Maps each gift operation's request parameters to their source, the caller's dictionary or the
 * signed-in member's id, and hands the table to ApiController. getGiftCata has no parameters;
 * giving it one would also need an input on its sender in GiftModel.
 */
#include "payment/GiftController.h"

#include "accounts/MemberParams.h"

#include <vector>

namespace qzv {

namespace {

using G = GiftController;
using Op = ApiOperation;

std::vector<ApiOperation> giftRows(Application& app) {
  return {
      Op::of(G::getGiftItem, {fromDict("page_no", "page_no"), fromDict("page_size", "page_size"), fromDict("cid", "cid")}),
      Op::of(G::getGiftCata),
      Op::of(G::addGift, {fromOwnId(app, "send_id"), fromDict("receive_id", "receive_id"), fromDict("gid", "gid"),
                fromDict("num", "num")}),
      Op::of(G::getGiftGiveItem, {fromOwnId(app, "uid"), fromDict("state", "state"), fromDict("page_no", "page_no"),
               fromDict("page_size", "page_size")}),
  };
}

}  // namespace

GiftController::GiftController(Application& app) : ApiController(app, className, giftRows(app)) {}

}  // namespace qzv
