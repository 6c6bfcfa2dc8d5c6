#include "accounts/MessageCodeModel.h"

#include "accounts/ModelMessages.h"
#include "accounts/UserController.h"

namespace qzv {

MessageCodeModel::MessageCodeModel(Application& app) : ScreenModel(app) {
  app.shared<UserController>();
  keepReplies(*this, UserController::getCode(), [this](const Json& reply) { result_ = intAt(reply, "result"); });
  keepReplies(*this, UserController::getForgetMessage(), [this](const Json& reply) {
    result_ = intAt(reply, "result");
    uid_ = textAt(reply, "uid");
  });
}

ApiMessagePtr MessageCodeModel::reload(ApiResponder* requester) {
  return sendWithInputs(*this, UserController::getCode(), requester);
}

ApiMessagePtr MessageCodeModel::getForgetMessage(ApiResponder* requester) {
  return sendWithInputs(*this, UserController::getForgetMessage(), requester);
}

}  // namespace qzv
