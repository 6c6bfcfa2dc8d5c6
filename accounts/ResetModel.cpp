/*
 * Sends the reset and choice-list requests and keeps the two lists from their replies, so boards
 * read them from the model.
 */
#include "accounts/ResetModel.h"

#include "accounts/UserController.h"
#include "platform/api/ApiReply.h"

namespace qzv {

ResetModel::ResetModel(Application& app) : ScreenModel(app) {
  app.shared<UserController>();
  keep(UserController::getUserEmotion, [this](const ApiReply& reply) {
    userEmotion_ = reply.list("userEmotionArray");
  });
  keep(UserController::getUserWork, [this](const ApiReply& reply) {
    userIndustry_ = reply.list("userIndustryArray");
  });
}

ApiMessagePtr ResetModel::reload(const std::string& smscode, ApiResponder* requester) {
  // Only the typed code is passed here; the getReset row adds the mobile number, new password and
  // ids from the recovery settings and credential store.
  return send(UserController::getReset, requester, {{"smscode", smscode}});
}

ApiMessagePtr ResetModel::getUserEmotion(ApiResponder* requester) {
  return send(UserController::getUserEmotion, requester);
}

ApiMessagePtr ResetModel::getUserWork(ApiResponder* requester) {
  return send(UserController::getUserWork, requester);
}

}  // namespace qzv
