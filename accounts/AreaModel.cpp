#include "accounts/AreaModel.h"

#include "accounts/ModelMessages.h"
#include "accounts/UserController.h"

namespace qzv {

AreaModel::AreaModel(Application& app) : ScreenModel(app) {
  app.shared<UserController>();
  keepLevel(UserController::getCountry(), countryArray_);
  keepLevel(UserController::getProvince(), provinceArray_);
  keepLevel(UserController::getCity(), cityArray_);
  keepLevel(UserController::getDistrict(), districtArray_);
}

void AreaModel::keepLevel(std::string name, Json& list) {
  keepReplies(*this, std::move(name), [this, &list](const Json& reply) {
    msgInfo_ = replyValue(reply, "msgInfo");
    list = replyList(reply, "areaArray");
  });
}

ApiMessagePtr AreaModel::reload(ApiResponder* requester) {
  return sendWithInputs(*this, UserController::getCountry(), requester);
}

ApiMessagePtr AreaModel::getProvince(const Json& parentId, ApiResponder* requester) {
  return sendWithInputs(*this, UserController::getProvince(), requester, {{"parentId", parentId}});
}

ApiMessagePtr AreaModel::getCity(const Json& parentId, ApiResponder* requester) {
  return sendWithInputs(*this, UserController::getCity(), requester, {{"parentId", parentId}});
}

ApiMessagePtr AreaModel::getDistrict(const Json& parentId, ApiResponder* requester) {
  return sendWithInputs(*this, UserController::getDistrict(), requester, {{"parentId", parentId}});
}

}  // namespace qzv
