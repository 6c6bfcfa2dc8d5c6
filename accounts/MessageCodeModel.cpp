/*
 * Sends the two code requests and keeps the recovery reply's "uid"; the registration request has
 * no keeper here, so its reply leaves uid_ as the last recovery set it.
 */
#include "accounts/MessageCodeModel.h"

#include "accounts/UserController.h"
#include "platform/api/ApiReply.h"

namespace qzv {

MessageCodeModel::MessageCodeModel(Application& app) : ScreenModel(app) {
  app.shared<UserController>();
  keep(UserController::getForgetMessage, [this](const ApiReply& reply) {
    uid_ = reply.text("uid");
  });
}

ApiMessagePtr MessageCodeModel::reload(ApiResponder* requester) {
  return send(UserController::getCode, requester);
}

ApiMessagePtr MessageCodeModel::getForgetMessage(ApiResponder* requester) {
  return send(UserController::getForgetMessage, requester);
}

}  // namespace qzv
