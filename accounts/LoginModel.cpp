/*
 * Keeps the account replies: the constructor ties each listed operation to a set of Kept bits, and
 * keepParts() turns those bits into assignments to the properties. Sign-in, own-record refresh and
 * profile edit go one step further and copy feedDictionary_ into the CurrentUserStore, so
 * keepParts() has to run before replace() in each of them. Operations without a keeper here, such
 * as bindEmail(), change none of these properties.
 */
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
    // A refused edit still overwrites feedDictionary_ with the reply's "user"; only the stored
    // member is spared.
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

// Tests each bit on its own, so one mask can fill several properties. keepsDetail (4) also passes
// the test against 4 | 8 and so sets both userDetail_ and user_, while keepsUser (8) sets user_
// and leaves userDetail_ from an earlier reply.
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
  // Copies just these three keys: one that is absent from the credentials stays absent from the
  // inputs, and any further key is dropped.
  for (const char* key : {"pid", "mobile", "psw"})
    if (const Json* value = member(credentials, key)) inputs[key] = *value;
  return send(UserController::getLogin, requester, inputs);
}

ApiMessagePtr LoginModel::bindEmail(const std::string& address, const std::string& code, ApiResponder* requester) {
  return send(UserController::bindEmail, requester, {{"email", address}, {"code", code}});
}

}  // namespace qzv
