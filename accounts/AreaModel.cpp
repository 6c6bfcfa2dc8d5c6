/*
 * Sends one request per area level and files the "areaArray" of each reply in the list of that
 * level. The constructor ties the operations to their lists once, and the senders then only pick
 * the operation and, below the countries, the parent id.
 */
#include "accounts/AreaModel.h"

#include "accounts/UserController.h"
#include "platform/api/ApiReply.h"

namespace qzv {

AreaModel::AreaModel(Application& app) : ScreenModel(app) {
  app.shared<UserController>();
  keepLevel(UserController::getCountry, countryArray_);
  keepLevel(UserController::getProvince, provinceArray_);
  keepLevel(UserController::getCity, cityArray_);
  keepLevel(UserController::getDistrict, districtArray_);
}

void AreaModel::keepLevel(const OperationName& operation, Json& list) {
  // The handler writes through a reference, so `list` has to live as long as the registration; the
  // constructor passes only members of this model.
  keep(operation, [&list](const ApiReply& reply) { list = reply.list("areaArray"); });
}

ApiMessagePtr AreaModel::reload(ApiResponder* requester) {
  return send(UserController::getCountry, requester);
}

ApiMessagePtr AreaModel::getProvince(const Json& parentId, ApiResponder* requester) {
  return send(UserController::getProvince, requester, {{"parentId", parentId}});
}

ApiMessagePtr AreaModel::getCity(const Json& parentId, ApiResponder* requester) {
  return send(UserController::getCity, requester, {{"parentId", parentId}});
}

ApiMessagePtr AreaModel::getDistrict(const Json& parentId, ApiResponder* requester) {
  return send(UserController::getDistrict, requester, {{"parentId", parentId}});
}

}  // namespace qzv
