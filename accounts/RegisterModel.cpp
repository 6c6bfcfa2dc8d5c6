#include "accounts/RegisterModel.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/ModelMessages.h"
#include "accounts/UserController.h"

namespace qzv {

RegisterModel::RegisterModel(Application& app) : ScreenModel(app) {
  app.shared<UserController>();
  for (auto name : {UserController::checkUserNick(), UserController::checkUserMobile()})
    keepReplies(*this, name, [this](const Json& reply) { keepOutcome(reply); });
  keepReplies(*this, UserController::getRegister(), [this](const Json& reply) {
    feedDictionary_ = replyValue(reply, "user");
    this->app().shared<CurrentUserStore>().replace(feedDictionary_);
    keepOutcome(reply);
  });
}

void RegisterModel::keepOutcome(const Json& reply) {
  msgInfo_ = replyValue(reply, "msgInfo");
  result_ = intAt(reply, "result");
}

ApiMessagePtr RegisterModel::checkUserNick(const std::string& nick, ApiResponder* requester) {
  return sendWithInputs(*this, UserController::checkUserNick(), requester, {{"nick", nick}});
}

ApiMessagePtr RegisterModel::checkUserMobile(const Json& phone, ApiResponder* requester) {
  return sendWithInputs(*this, UserController::checkUserMobile(), requester, {{"dict", phone}});
}

ApiMessagePtr RegisterModel::reload(const std::string& smscode, ApiResponder* requester) {
  return sendWithInputs(*this, UserController::getRegister(), requester, {{"smscode", smscode}});
}

}  // namespace qzv
