#include "accounts/ResetModel.h"

#include "accounts/ModelMessages.h"
#include "accounts/UserController.h"

namespace qzv {

ResetModel::ResetModel(Application& app) : ScreenModel(app) {
  app.shared<UserController>();
  keepReplies(*this, UserController::getReset(), [this](const Json& reply) { result_ = intAt(reply, "result"); });
  keepReplies(*this, UserController::getUserEmotion(), [this](const Json& reply) {
    msgInfo_ = replyValue(reply, "msgInfo");
    userEmotion_ = replyList(reply, "userEmotionArray");
  });
  keepReplies(*this, UserController::getUserWork(), [this](const Json& reply) {
    msgInfo_ = replyValue(reply, "msgInfo");
    userIndustry_ = replyList(reply, "userIndustryArray");
  });
}

ApiMessagePtr ResetModel::reload(const std::string& smscode, ApiResponder* requester) {
  return sendWithInputs(*this, UserController::getReset(), requester, {{"smscode", smscode}});
}

ApiMessagePtr ResetModel::getUserEmotion(ApiResponder* requester) {
  return sendWithInputs(*this, UserController::getUserEmotion(), requester);
}

ApiMessagePtr ResetModel::getUserWork(ApiResponder* requester) {
  return sendWithInputs(*this, UserController::getUserWork(), requester);
}

}  // namespace qzv
