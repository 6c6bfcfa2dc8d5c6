// The account model: carries every member-area call about the signed-in
// member and the members he deals with (sign-in, own record and its edit,
// introductions, other members, the blacklist, complaints, e-mail, password,
// feedback, push token, lookups by instant-messaging name) and keeps the
// parts of each succeeded reply that the screens read. It writes the
// CurrentUserStore: the sign-in and the own-record refresh replace it with
// any member record they carry, a profile edit only when accepted.
//
// Each operation sends one UserController message for `requester` (the
// board that asks; the model when null) and returns it. Every observer then
// receives every state of it, after the model has kept its parts. A property
// holds the value of the last succeeded reply of an operation that keeps it;
// a reply that lacks the key empties it. msgInfo() and result() are those of
// the last succeeded reply of any operation (ScreenModel).
//
// One per Application (app.shared<LoginModel>(); boards observe it with Board::bindShared).
// Main-loop thread only.
#pragma once

#include "common/SignOutHooks.h"
#include "accounts/UserController.h"
#include "platform/api/ScreenModel.h"
#include "platform/core/Json.h"

#include <optional>
#include <string>

namespace qzv {

class LoginModel : public ScreenModel {
 public:
  explicit LoginModel(Application& app);

  // Sign-in with {"pid", "mobile", "psw"}.
  ApiMessagePtr reloadData(const Json& credentials, ApiResponder* requester = nullptr);
  // The own record; its success sets loaded().
  const Sender getUserInfo{*this, UserController::getUserInfo};
  // The pending profile edits over the stored record.
  const Sender editUser{*this, UserController::editUser};
  // Uploads the voice or video introduction file named by the setting
  // "musicStr" or "videoStr"; the stored address goes into musicUrl().
  const Sender uploadMusic{*this, UserController::uploadMusic};
  const Sender uploadVideo{*this, UserController::uploadVideo};
  // Removes the own voice or video introduction.
  const Sender deleteMusic{*this, UserController::deleteMusic};
  const Sender deleteVideo{*this, UserController::deleteVideo};
  // Another member's page data, by member id (three screens, one request).
  const InputSender getOtherUserInfo{*this, UserController::getOtherUserInfo, "uid"};
  const InputSender getOtherUserDetail{*this, UserController::getOtherUserDetail, "uid"};
  const InputSender getOtherChatUserInfo{*this, UserController::getOtherChatUserInfo, "uid"};
  // Blocks {"uid": own id, "bid": the member blocked}.
  const InputSender addBlacklist{*this, UserController::addBlackList, "dict"};
  // Unblocks a member of the own blacklist.
  const InputSender delBlacklist{*this, UserController::delBlackList, "bid"};
  // One page {"page_no", "page_size"} of the own blacklist.
  const InputSender getBlacklist{*this, UserController::getBlackList, "dict"};
  // Whether `address` may be bound; then has the server mail it a code.
  const InputSender checkEmail{*this, UserController::checkEmail, "email"};
  const InputSender sendEmail{*this, UserController::sendEmail, "email"};
  // Binds `address` with the code the member typed; the server checks it.
  ApiMessagePtr bindEmail(const std::string& address, const std::string& code, ApiResponder* requester = nullptr);
  // {"ps": old password, "nps": new password}.
  const InputSender editPassword{*this, UserController::editPassword, "dict"};
  // Sends the member's feedback text.
  const InputSender addFeedBack{*this, UserController::addFeedBack, "content"};
  // Registers the push device token: {"uid", "token"}.
  const InputSender registerToken{*this, UserController::registerToken, "dict"};
  // A member by instant-messaging name (two screens, one request).
  const InputSender getUserInfoByHx{*this, UserController::getUserInfoByHx, "hxid"};
  const InputSender getUserInfoOtherByHx{*this, UserController::getUserInfoOtherByHx, "hxid"};
  // {"ids": reason number from 1, "w_uid": the member complained about}.
  const InputSender addComplain{*this, UserController::addComplain, "dict"};
  // Whether one of the two members blocked the other (three screens, one request).
  const InputSender checkUserBlack{*this, UserController::checkUserBlack, "otherId"};
  const InputSender checkUserDetailBlack{*this, UserController::checkUserDetailBlack, "otherId"};
  const InputSender checkUserMessageBlack{*this, UserController::checkUserMessageBlack, "otherId"};

  // "user" of the last sign-in, own-record or profile-edit reply (a member
  // record, or the null of a refused sign-in).
  const Json& feedDictionary() const { return feedDictionary_; }
  // "url" of the last voice or video upload.
  const std::string& musicUrl() const { return musicUrl_; }
  // "userDetail" and "user" of the last other-member reply; "user" also of
  // the last lookup by instant-messaging name.
  const Json& userDetail() const { return userDetail_; }
  const Json& user() const { return user_; }
  // The last blacklist page: its entries ({"backlist_user": record}) and "page".
  const Json& blacklistArray() const { return blacklistArray_; }
  const Json& page() const { return page_; }

 private:
  SignOutHooks::Registration signOut_;
  // The kinds of reply part an operation keeps besides "msgInfo" and "result".
  enum Kept : unsigned {
    keepsFeed = 1,       // "user" into feedDictionary
    keepsUrl = 2,        // "url" into musicUrl
    keepsDetail = 4,     // "userDetail" and "user"
    keepsUser = 8,       // "user" into user
    keepsBlacklist = 16  // "blacklistArray" and "page"
  };
  void keepFor(const OperationName& operation, unsigned parts);
  void keepParts(const ApiReply& reply, unsigned parts);

  Json feedDictionary_;
  std::string musicUrl_;
  Json userDetail_;
  Json user_;
  Json blacklistArray_ = Json::array();
  Json page_;
};

}  // namespace qzv
