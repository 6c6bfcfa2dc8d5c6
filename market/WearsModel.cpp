#include "market/WearsModel.h"

#include "accounts/ModelMessages.h"
#include "market/WearsController.h"
#include "platform/api/ApiMessage.h"

#include <vector>

namespace qzv {

WearsModel::WearsModel(Application& app) : ScreenModel(app) {
  app.shared<WearsController>();
  const Part product{&WearsModel::product_, "product"};
  keep(WearsController::searchWears(), {{&WearsModel::page_, "page"}, {&WearsModel::productArray_, "productArray"}},
       true);
  keep(WearsController::getWearsCatagory(), {{&WearsModel::productCataArray_, "productCataArray"}});
  keep(WearsController::addWears(), {product});
  keep(WearsController::getWearsDetail(), {product}, true);
  keep(WearsController::getWearsDetailOther(), {product}, true);
  keep(WearsController::getExt(), {{&WearsModel::productExtension_, "productExtension"}});
  keep(WearsController::delisting(), {});
  keep(WearsController::listing(), {});
  keep(WearsController::editWears(), {product});
  keep(WearsController::getEval(), {{&WearsModel::evalTotalArray_, "evalTotalArray"},
                                    {&WearsModel::productEvalArray_, "productEvalArray"},
                                    {&WearsModel::page_, "page"}});
}

void WearsModel::keep(std::string operation, std::initializer_list<Part> parts, bool loads) {
  keepReplies(*this, std::move(operation), [this, kept = std::vector<Part>(parts), loads](const Json& reply) {
    msgInfo_ = replyValue(reply, "msgInfo");
    for (const auto& [property, key] : kept) this->*property = replyValue(reply, key);
    if (loads) setLoaded(true);
  });
}

ApiMessagePtr WearsModel::searchWears(const Json& itemData, ApiResponder* requester) {
  return sendWithInputs(*this, WearsController::searchWears(), requester, {{"itemData", itemData}});
}

ApiMessagePtr WearsModel::getWearsCatagory(const Json& itemDict, ApiResponder* requester) {
  return sendWithInputs(*this, WearsController::getWearsCatagory(), requester, {{"itemDict", itemDict}});
}

ApiMessagePtr WearsModel::addWears(const Json& itemDict, ApiResponder* requester) {
  return sendWithInputs(*this, WearsController::addWears(), requester, {{"itemDict", itemDict}});
}

ApiMessagePtr WearsModel::getWearsDetail(const Json& pid, ApiResponder* requester) {
  return sendWithInputs(*this, WearsController::getWearsDetail(), requester, {{"pid", pid}});
}

ApiMessagePtr WearsModel::getWearsDetailOther(const Json& pid, ApiResponder* requester) {
  return sendWithInputs(*this, WearsController::getWearsDetailOther(), requester, {{"pid", pid}});
}

ApiMessagePtr WearsModel::getExt(ApiResponder* requester) {
  return sendWithInputs(*this, WearsController::getExt(), requester);
}

ApiMessagePtr WearsModel::delisting(const Json& pid, ApiResponder* requester) {
  return sendWithInputs(*this, WearsController::delisting(), requester, {{"pid", pid}});
}

ApiMessagePtr WearsModel::listing(const Json& itemData, ApiResponder* requester) {
  return sendWithInputs(*this, WearsController::listing(), requester, {{"itemData", itemData}});
}

ApiMessagePtr WearsModel::editWears(const Json& itemDict, ApiResponder* requester) {
  return sendWithInputs(*this, WearsController::editWears(), requester, {{"itemDict", itemDict}});
}

ApiMessagePtr WearsModel::getEval(const Json& itemDict, ApiResponder* requester) {
  return sendWithInputs(*this, WearsController::getEval(), requester, {{"itemDict", itemDict}});
}

}  // namespace qzv
