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
  ApiMessagePtr getUserInfo(ApiResponder* requester = nullptr);
  // The pending profile edits over the stored record.
  ApiMessagePtr editUser(ApiResponder* requester = nullptr);
  // Uploads the voice or video introduction file named by the setting
  // "musicStr" or "videoStr"; the stored address goes into musicUrl().
  ApiMessagePtr uploadMusic(ApiResponder* requester = nullptr);
  ApiMessagePtr uploadVideo(ApiResponder* requester = nullptr);
  // Removes the own voice or video introduction.
  ApiMessagePtr deleteMusic(ApiResponder* requester = nullptr);
  ApiMessagePtr deleteVideo(ApiResponder* requester = nullptr);
  // Another member's page data, by member id (three screens, one request).
  ApiMessagePtr getOtherUserInfo(const Json& memberId, ApiResponder* requester = nullptr);
  ApiMessagePtr getOtherUserDetail(const Json& memberNumber, ApiResponder* requester = nullptr);
  ApiMessagePtr getOtherChatUserInfo(const Json& memberId, ApiResponder* requester = nullptr);
  // Blocks {"uid": own id, "bid": the member blocked}.
  ApiMessagePtr addBlacklist(const Json& pair, ApiResponder* requester = nullptr);
  // Unblocks a member of the own blacklist.
  ApiMessagePtr delBlacklist(const Json& memberId, ApiResponder* requester = nullptr);
  // One page {"page_no", "page_size"} of the own blacklist.
  ApiMessagePtr getBlacklist(const Json& page, ApiResponder* requester = nullptr);
  // Whether `address` may be bound; then has the server mail it a code.
  ApiMessagePtr checkEmail(const std::string& address, ApiResponder* requester = nullptr);
  ApiMessagePtr sendEmail(const std::string& address, ApiResponder* requester = nullptr);
  // Binds `address` with the code the member typed; the server checks it.
  ApiMessagePtr bindEmail(const std::string& address, const std::string& code, ApiResponder* requester = nullptr);
  // {"ps": old password, "nps": new password}.
  ApiMessagePtr editPassword(const Json& passwords, ApiResponder* requester = nullptr);
  // Sends the member's feedback text.
  ApiMessagePtr addFeedBack(const std::string& content, ApiResponder* requester = nullptr);
  // Registers the push device token: {"uid", "token"}.
  ApiMessagePtr registerToken(const Json& registration, ApiResponder* requester = nullptr);
  // A member by instant-messaging name (two screens, one request).
  ApiMessagePtr getUserInfoByHx(const std::string& imName, ApiResponder* requester = nullptr);
  ApiMessagePtr getUserInfoOtherByHx(const std::string& imName, ApiResponder* requester = nullptr);
  // {"ids": reason number from 1, "w_uid": the member complained about}.
  ApiMessagePtr addComplain(const Json& complaint, ApiResponder* requester = nullptr);
  // Whether one of the two members blocked the other (three screens, one request).
  ApiMessagePtr checkUserBlack(const Json& otherId, ApiResponder* requester = nullptr);
  ApiMessagePtr checkUserDetailBlack(const Json& otherId, ApiResponder* requester = nullptr);
  ApiMessagePtr checkUserMessageBlack(const Json& otherId, ApiResponder* requester = nullptr);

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
