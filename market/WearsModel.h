// The shared product model: every product screen sends the product API's
// messages (WearsController) through it. A succeeded reply is kept first,
// whatever its "msg": "msgInfo", and by message the search's "page" and
// "productArray", the detail, publish and edit replies' "product", the
// categories, the recommendations and the reviews with their tab totals and
// page, each replaced by the reply (null when the reply lacks it). A search
// or detail reply also sets loaded(), which the openers of product screens
// and the sign-out clear. A failed or cancelled message keeps nothing.
// Every observer then receives the message in every state; a board acts
// only on the messages it asked for (Board::onReply).
//
// One per Application (app.shared<WearsModel>(); boards bindShared).
// Main-loop thread only.
#pragma once

#include "common/SignOutHooks.h"
#include "market/WearsController.h"
#include "platform/api/ScreenModel.h"
#include "platform/core/Json.h"

#include <initializer_list>
#include <utility>

namespace qzv {

class WearsModel : public ScreenModel {
 public:
  explicit WearsModel(Application& app);

  // Each sends one message for `requester` (the board that asks; the model
  // when null) with its argument as the operation's input.
  const InputSender searchWears{*this, WearsController::searchWears, "itemData"};
  const InputSender getWearsCatagory{*this, WearsController::getWearsCatagory, "itemDict"};
  const InputSender addWears{*this, WearsController::addWears, "itemDict"};
  const InputSender getWearsDetail{*this, WearsController::getWearsDetail, "pid"};
  const InputSender getWearsDetailOther{*this, WearsController::getWearsDetailOther, "pid"};
  const Sender getExt{*this, WearsController::getExt};
  const InputSender delisting{*this, WearsController::delisting, "pid"};
  const InputSender listing{*this, WearsController::listing, "itemData"};
  const InputSender editWears{*this, WearsController::editWears, "itemDict"};
  const InputSender getEval{*this, WearsController::getEval, "itemDict"};
  // WeChat's app payment: the access token ({"appid", "secret",
  // "grant_type"}) and the prepay identifier for a token.
  const InputSender getAccessToken{*this, WearsController::getAccessToken, "itemDict"};
  const InputSender getPrepayId{*this, WearsController::getPrepayId, "accessToken"};

  // The categories (ProductCategoryRecord list) of the last category reply.
  const Json& productCataArray() const { return productCataArray_; }
  // "page" of the last product search or review reply.
  const Json& page() const { return page_; }
  // The products of the last search reply; an empty list at first.
  const Json& productArray() const { return productArray_; }
  // The product of the last detail, publish or edit reply.
  const Json& product() const { return product_; }
  // The recommendations (ProductExtensionRecord) of the last getExt reply.
  const Json& productExtension() const { return productExtension_; }
  // The review tab totals and the reviews of the last review reply.
  const Json& evalTotalArray() const { return evalTotalArray_; }
  const Json& productEvalArray() const { return productEvalArray_; }
  // The whole reply of the last access-token and prepay calls.
  const Json& accessDict() const { return accessDict_; }
  const Json& prepayid() const { return prepayid_; }

 private:
  // A property and the reply key it is kept from.
  using Part = std::pair<Json WearsModel::*, const char*>;
  // Keeps `parts` of every succeeded reply of `operation`; `loads` marks
  // the model loaded.
  void keepParts(const OperationName& operation, std::initializer_list<Part> parts, bool loads = false);

  SignOutHooks::Registration signOut_;
  Json productCataArray_;
  Json page_;
  Json productArray_ = Json::array();
  Json product_;
  Json productExtension_;
  Json evalTotalArray_;
  Json productEvalArray_;
  Json accessDict_;
  Json prepayid_;
};

}  // namespace qzv
