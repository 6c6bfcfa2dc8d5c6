#include "accounts/PrefixModel.h"

#include "accounts/ModelMessages.h"
#include "accounts/UserController.h"

namespace qzv {

PrefixModel::PrefixModel(Application& app) : ScreenModel(app) {
  app.shared<UserController>();
  keepReplies(*this, UserController::getPrefix(), [this](const Json& reply) {
    feedArray_ = replyList(reply, "mobilePrefixArray");
    result_ = intAt(reply, "result");
  });
}

ApiMessagePtr PrefixModel::reload(ApiResponder* requester) {
  return sendWithInputs(*this, UserController::getPrefix(), requester);
}

}  // namespace qzv
