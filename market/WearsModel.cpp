#include "market/WearsModel.h"

#include "market/WearsController.h"
#include "platform/api/ApiReply.h"

#include <vector>

namespace qzv {

WearsModel::WearsModel(Application& app) : ScreenModel(app), signOut_(SignOutHooks::clearsLoaded(app, *this)) {
  app.shared<WearsController>();
  const Part product{&WearsModel::product_, "product"};
  keepParts(WearsController::searchWears, {{&WearsModel::page_, "page"}, {&WearsModel::productArray_, "productArray"}},
       true);
  keepParts(WearsController::getWearsCatagory, {{&WearsModel::productCataArray_, "productCataArray"}});
  keepParts(WearsController::addWears, {product});
  keepParts(WearsController::getWearsDetail, {product}, true);
  keepParts(WearsController::getWearsDetailOther, {product}, true);
  keepParts(WearsController::getExt, {{&WearsModel::productExtension_, "productExtension"}});
  keepParts(WearsController::delisting, {});
  keepParts(WearsController::listing, {});
  keepParts(WearsController::editWears, {product});
  keepParts(WearsController::getEval, {{&WearsModel::evalTotalArray_, "evalTotalArray"},
                                    {&WearsModel::productEvalArray_, "productEvalArray"},
                                    {&WearsModel::page_, "page"}});
  keep(WearsController::getAccessToken, [this](const ApiReply& reply) { accessDict_ = reply.envelope(); });
  keep(WearsController::getPrepayId, [this](const ApiReply& reply) { prepayid_ = reply.envelope(); });
}

void WearsModel::keepParts(const OperationName& operation, std::initializer_list<Part> parts, bool loads) {
  keep(operation, [this, kept = std::vector<Part>(parts), loads](const ApiReply& reply) {
    for (const auto& [property, key] : kept) this->*property = reply.value(key);
    if (loads) setLoaded(true);
  });
}

ApiMessagePtr WearsModel::searchWears(const Json& itemData, ApiResponder* requester) {
  return send(WearsController::searchWears, requester, {{"itemData", itemData}});
}

ApiMessagePtr WearsModel::getWearsCatagory(const Json& itemDict, ApiResponder* requester) {
  return send(WearsController::getWearsCatagory, requester, {{"itemDict", itemDict}});
}

ApiMessagePtr WearsModel::addWears(const Json& itemDict, ApiResponder* requester) {
  return send(WearsController::addWears, requester, {{"itemDict", itemDict}});
}

ApiMessagePtr WearsModel::getWearsDetail(const Json& pid, ApiResponder* requester) {
  return send(WearsController::getWearsDetail, requester, {{"pid", pid}});
}

ApiMessagePtr WearsModel::getWearsDetailOther(const Json& pid, ApiResponder* requester) {
  return send(WearsController::getWearsDetailOther, requester, {{"pid", pid}});
}

ApiMessagePtr WearsModel::getExt(ApiResponder* requester) {
  return send(WearsController::getExt, requester);
}

ApiMessagePtr WearsModel::delisting(const Json& pid, ApiResponder* requester) {
  return send(WearsController::delisting, requester, {{"pid", pid}});
}

ApiMessagePtr WearsModel::listing(const Json& itemData, ApiResponder* requester) {
  return send(WearsController::listing, requester, {{"itemData", itemData}});
}

ApiMessagePtr WearsModel::editWears(const Json& itemDict, ApiResponder* requester) {
  return send(WearsController::editWears, requester, {{"itemDict", itemDict}});
}

ApiMessagePtr WearsModel::getEval(const Json& itemDict, ApiResponder* requester) {
  return send(WearsController::getEval, requester, {{"itemDict", itemDict}});
}

ApiMessagePtr WearsModel::getAccessToken(const Json& itemDict, ApiResponder* requester) {
  return send(WearsController::getAccessToken, requester, {{"itemDict", itemDict}});
}

ApiMessagePtr WearsModel::getPrepayId(const std::string& accessToken, ApiResponder* requester) {
  return send(WearsController::getPrepayId, requester, {{"accessToken", accessToken}});
}

}  // namespace qzv
