/*
 * Sends the three registration requests, each with its argument packed under a fixed parameter
 * name. Only the account creation has a handler here, which passes the new member's record on to
 * the current-member store; the two checks leave that record untouched.
 */
#include "accounts/RegisterModel.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/UserController.h"
#include "platform/api/ApiReply.h"

namespace qzv {

RegisterModel::RegisterModel(Application& app) : ScreenModel(app) {
  app.shared<UserController>();
  keep(UserController::getRegister, [this](const ApiReply& reply) {
    feedDictionary_ = reply.value("user");
    // A bare app would name the constructor's parameter, which this lambda does not capture; hence
    // this->app().
    this->app().shared<CurrentUserStore>().replace(feedDictionary_);
  });
}

ApiMessagePtr RegisterModel::checkUserNick(const std::string& nick, ApiResponder* requester) {
  return send(UserController::checkUserNick, requester, {{"nick", nick}});
}

ApiMessagePtr RegisterModel::checkUserMobile(const Json& phone, ApiResponder* requester) {
  return send(UserController::checkUserMobile, requester, {{"dict", phone}});
}

ApiMessagePtr RegisterModel::reload(const std::string& smscode, ApiResponder* requester) {
  return send(UserController::getRegister, requester, {{"smscode", smscode}});
}

}  // namespace qzv
