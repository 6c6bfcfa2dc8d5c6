#include "accounts/LoginModel.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/UserController.h"
#include "platform/api/ApiReply.h"

namespace qzv {

LoginModel::LoginModel(Application& app) : ScreenModel(app), signOut_(SignOutHooks::clearsLoaded(app, *this)) {
  app.shared<UserController>();

  // The sign-in and the refresh store any member record, whatever "msg" says;
  // a null or missing "user" leaves the stored member as it was.
  keep(UserController::getLogin, [this](const ApiReply& reply) {
    keepParts(reply, keepsFeed);
    this->app().shared<CurrentUserStore>().replace(feedDictionary_);
  });
  keep(UserController::getUserInfo, [this](const ApiReply& reply) {
    keepParts(reply, keepsFeed);
    this->app().shared<CurrentUserStore>().replace(feedDictionary_);
    setLoaded(true);
  });
  keep(UserController::editUser, [this](const ApiReply& reply) {
    keepParts(reply, keepsFeed);
    if (reply.accepted()) this->app().shared<CurrentUserStore>().replace(feedDictionary_);
  });

  keepFor(UserController::uploadMusic, keepsUrl);
  keepFor(UserController::uploadVideo, keepsUrl);
  for (OperationName name : {UserController::getOtherUserInfo, UserController::getOtherUserDetail,
                    UserController::getOtherChatUserInfo})
    keepFor(name, keepsDetail);
  for (OperationName name : {UserController::getUserInfoByHx, UserController::getUserInfoOtherByHx})
    keepFor(name, keepsUser);
  keepFor(UserController::getBlackList, keepsBlacklist);
}

void LoginModel::keepFor(const OperationName& operation, unsigned parts) {
  keep(operation, [this, parts](const ApiReply& reply) { keepParts(reply, parts); });
}

void LoginModel::keepParts(const ApiReply& reply, unsigned parts) {
  if (parts & keepsFeed) feedDictionary_ = reply.value("user");
  if (parts & keepsUrl) musicUrl_ = reply.text("url");
  if (parts & keepsDetail) userDetail_ = reply.value("userDetail");
  if (parts & (keepsDetail | keepsUser)) user_ = reply.value("user");
  if (parts & keepsBlacklist) {
    blacklistArray_ = reply.list("blacklistArray");
    page_ = reply.value("page");
  }
}

ApiMessagePtr LoginModel::reloadData(const Json& credentials, ApiResponder* requester) {
  Json inputs = Json::object();
  for (const char* key : {"pid", "mobile", "psw"})
    if (const Json* value = member(credentials, key)) inputs[key] = *value;
  return send(UserController::getLogin, requester, inputs);
}

ApiMessagePtr LoginModel::getUserInfo(ApiResponder* requester) { return send(UserController::getUserInfo, requester); }
ApiMessagePtr LoginModel::editUser(ApiResponder* requester) { return send(UserController::editUser, requester); }
ApiMessagePtr LoginModel::uploadMusic(ApiResponder* requester) { return send(UserController::uploadMusic, requester); }
ApiMessagePtr LoginModel::deleteMusic(ApiResponder* requester) { return send(UserController::deleteMusic, requester); }
ApiMessagePtr LoginModel::uploadVideo(ApiResponder* requester) { return send(UserController::uploadVideo, requester); }
ApiMessagePtr LoginModel::deleteVideo(ApiResponder* requester) { return send(UserController::deleteVideo, requester); }

ApiMessagePtr LoginModel::getOtherUserInfo(const Json& memberId, ApiResponder* requester) {
  return send(UserController::getOtherUserInfo, requester, {{"uid", memberId}});
}
ApiMessagePtr LoginModel::getOtherUserDetail(const Json& memberNumber, ApiResponder* requester) {
  return send(UserController::getOtherUserDetail, requester, {{"uid", memberNumber}});
}
ApiMessagePtr LoginModel::getOtherChatUserInfo(const Json& memberId, ApiResponder* requester) {
  return send(UserController::getOtherChatUserInfo, requester, {{"uid", memberId}});
}

ApiMessagePtr LoginModel::addBlacklist(const Json& pair, ApiResponder* requester) {
  return send(UserController::addBlackList, requester, {{"dict", pair}});
}
ApiMessagePtr LoginModel::delBlacklist(const Json& memberId, ApiResponder* requester) {
  return send(UserController::delBlackList, requester, {{"bid", memberId}});
}
ApiMessagePtr LoginModel::getBlacklist(const Json& page, ApiResponder* requester) {
  return send(UserController::getBlackList, requester, {{"dict", page}});
}

ApiMessagePtr LoginModel::checkEmail(const std::string& address, ApiResponder* requester) {
  return send(UserController::checkEmail, requester, {{"email", address}});
}
ApiMessagePtr LoginModel::sendEmail(const std::string& address, ApiResponder* requester) {
  return send(UserController::sendEmail, requester, {{"email", address}});
}
ApiMessagePtr LoginModel::bindEmail(const std::string& address, const std::string& code, ApiResponder* requester) {
  return send(UserController::bindEmail, requester, {{"email", address}, {"code", code}});
}

ApiMessagePtr LoginModel::editPassword(const Json& passwords, ApiResponder* requester) {
  return send(UserController::editPassword, requester, {{"dict", passwords}});
}
ApiMessagePtr LoginModel::addFeedBack(const std::string& content, ApiResponder* requester) {
  return send(UserController::addFeedBack, requester, {{"content", content}});
}
ApiMessagePtr LoginModel::registerToken(const Json& registration, ApiResponder* requester) {
  return send(UserController::registerToken, requester, {{"dict", registration}});
}

ApiMessagePtr LoginModel::getUserInfoByHx(const std::string& imName, ApiResponder* requester) {
  return send(UserController::getUserInfoByHx, requester, {{"hxid", imName}});
}
ApiMessagePtr LoginModel::getUserInfoOtherByHx(const std::string& imName, ApiResponder* requester) {
  return send(UserController::getUserInfoOtherByHx, requester, {{"hxid", imName}});
}

ApiMessagePtr LoginModel::addComplain(const Json& complaint, ApiResponder* requester) {
  return send(UserController::addComplain, requester, {{"dict", complaint}});
}
ApiMessagePtr LoginModel::checkUserBlack(const Json& otherId, ApiResponder* requester) {
  return send(UserController::checkUserBlack, requester, {{"otherId", otherId}});
}
ApiMessagePtr LoginModel::checkUserDetailBlack(const Json& otherId, ApiResponder* requester) {
  return send(UserController::checkUserDetailBlack, requester, {{"otherId", otherId}});
}
ApiMessagePtr LoginModel::checkUserMessageBlack(const Json& otherId, ApiResponder* requester) {
  return send(UserController::checkUserMessageBlack, requester, {{"otherId", otherId}});
}

}  // namespace qzv
