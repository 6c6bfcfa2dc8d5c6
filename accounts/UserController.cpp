/*
 * Builds the table that tells ApiController how to fill each member request. A row pairs a
 * ServerOperation with its parameter sources, and collectors add what a plain source cannot
 * express, such as merged profile edits or a file. The sources refer to the stores and are read
 * per message, so callers must have written the settings and credentials before sending. Models
 * then name an operation and pass only the inputs its row asks for.
 */
#include "accounts/UserController.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/MemberParams.h"
#include "accounts/ProfileEditDraft.h"
#include "platform/api/BusinessParams.h"
#include "platform/store/SettingsStore.h"

#include <optional>
#include <vector>

namespace qzv {

namespace {

// Five minutes, given to the getRegister and addImage rows, which both send an "img" parameter.
constexpr auto uploadTimeout = seconds(300);
using U = UserController;
using Op = ApiOperation;

// The profile edit: the pending edits merged over the stored record.
ApiOperation editUserRow(Application& app) {
  // This row lists no fixed sources: all its own parameters come from the collector, so a field is
  // added or dropped in ProfileEditDraft.
  return ApiOperation::of(U::editUser)
      .withOrder(SystemParamOrder::methodAfterSystem)
      .withCollector([&app](const ApiMessage&, BusinessParams& params) {
        auto record = app.shared<CurrentUserStore>().read();
        // Without a stored record the edits are merged over an empty object, so the pending edits
        // are all there is to send.
        ProfileEditDraft(app.shared<SettingsStore>()).addEditParams(record ? *record : Json::object(), params);
      });
}

// An introduction upload: "uid", then the file named by `pathSetting`, read
// while the message is sending; an unreadable file leaves "uid" alone.
ApiOperation uploadRow(Application& app, const ServerOperation& operation, std::string pathSetting,
                       std::string part, std::string fileName, std::optional<std::string> contentType) {
  // The collector runs long after this function returns, so it copies the strings and holds only
  // the application by reference.
  return ApiOperation::of(operation, {fromOwnId(app, "uid")})
      .withCollector([&app, pathSetting, part, fileName, contentType](const ApiMessage&, BusinessParams& params) {
        std::string path = app.shared<SettingsStore>().text(pathSetting);
        // An empty setting means no file was chosen, and the request then goes out with "uid"
        // alone.
        if (!path.empty()) params.addFile(part, path, fileName, contentType);
      });
}

// Makes the rows once, at construction. The small lambdas bind the application to a source, so a
// row reads as pairs of parameter name and place to look.
std::vector<ApiOperation> memberRows(Application& app) {
  auto ownId = [&app](const char* key) { return fromOwnId(app, key); };
  auto setting = [&app](const char* key, const char* name) { return fromSetting(app, key, name); };
  auto secure = [&app](const char* key, const char* item) { return fromCredential(app, key, item); };
  // Here "uid" is the member being looked at and "bid" is the signed-in one. The delBlackList row
  // has them the other way round: "uid" is the own id and "bid" the other member.
  const std::vector<ParamSource> otherMember = {fromInput("uid", "uid"), ownId("bid")};
  const std::vector<ParamSource> blacklistCheck = {ownId("current_id"), fromInput("other_id", "otherId")};
  const std::vector<ParamSource> byImName = {fromInput("hxid", "hxid")};
  // One server method serves all four area levels, told apart by "type". A country request sends
  // just type 1, while a city request sends type 3 and the province's id as "parent_id".
  auto area = [](int level, bool withParent) {
    std::vector<ParamSource> sources = {fixedValue("type", level)};
    if (withParent) sources.push_back(fromInput("parent_id", "parentId"));
    return sources;
  };

  // In a source the first name is the one the server sees and the second is the key the value is
  // found under. They can differ: editPassword sends "npsw" from the caller's "nps" and "opsw"
  // from "ps". Renaming a second name therefore means changing the callers or the board that
  // writes the setting, such as "regMobile", while renaming a first one changes the request
  // itself.
  return {
      Op::of(U::getLogin, {fromInput("mobile", "mobile"), fromInput("pid", "pid"), fromInput("psw", "psw")}),
      Op::of(U::getRegister, {setting("nick", "regNick"), setting("gid", "regGid"), setting("pid", "regPid"),
           setting("mobile", "regMobile"), secure("psw", "regPsw"), setting("birthday", "regBirthday"),
           setting("img", "regImg"), fromInput("smscode", "smscode")})
          .withTimeout(uploadTimeout),
      Op::of(U::getCode, {setting("mobile", "regMobile")}),
      Op::of(U::getForgetMessage, {setting("mobile", "regMobile")}),
      Op::of(U::getReset, {setting("mobile", "regMobile"), setting("pid", "resetPid"), secure("npsw", "resetNpsw"),
           setting("uid", "forgetUid"), fromInput("smscode", "smscode")}),
      Op::of(U::checkUserNick, {fromInput("nick", "nick")}),
      Op::of(U::checkUserMobile, {fromDict("pid", "pid"), fromDict("mobile", "mobile")}),
      Op::of(U::getPrefix, {}),
      Op::of(U::registerToken, {fromDict("uid", "uid"), fromDict("token", "token")}),
      Op::of(U::getUserInfo, {ownId("uid")}),
      editUserRow(app),
      Op::of(U::getUserImage, {ownId("uid")}),
      Op::of(U::getImages, {ownId("uid")}),
      Op::of(U::getOtherImages, {fromInput("uid", "uid")}),
      Op::of(U::addImage, {ownId("uid"), fromInput("img", "img")}).withTimeout(uploadTimeout),
      Op::of(U::editUserImage, {ownId("uid"), fromDict("img", "img"), fromDict("imgid", "imgid")}),
      Op::of(U::deleteImage, {ownId("uid"), fromInput("imgid", "imageId")}),
      Op::of(U::changeImage, {ownId("uid"), fromInput("oimgId", "oimgId"), fromInput("nimgId", "nimgId")}),
      uploadRow(app, U::uploadMusic, "musicStr", "audio", "userAudio.mp3", std::nullopt),
      Op::of(U::deleteMusic, {ownId("uid")}),
      uploadRow(app, U::uploadVideo, "videoStr", "video", "capturedvideo.mp4", "video/mp4"),
      Op::of(U::deleteVideo, {ownId("uid")}),
      Op::of(U::getUserEmotion, {}),
      Op::of(U::getUserWork, {}),
      Op::of(U::getCountry, area(1, false)),
      Op::of(U::getProvince, area(2, true)),
      Op::of(U::getCity, area(3, true)),
      Op::of(U::getDistrict, area(4, true)),
      Op::of(U::getOtherUserInfo, otherMember),
      Op::of(U::getOtherUserDetail, otherMember),
      Op::of(U::getOtherChatUserInfo, otherMember),
      Op::of(U::getUserInfoByHx, byImName),
      Op::of(U::getUserInfoOtherByHx, byImName),
      Op::of(U::checkUserBlack, blacklistCheck),
      Op::of(U::checkUserDetailBlack, blacklistCheck),
      Op::of(U::checkUserMessageBlack, blacklistCheck),
      Op::of(U::addBlackList, {fromDict("uid", "uid"), fromDict("bid", "bid")}),
      Op::of(U::delBlackList, {ownId("uid"), fromInput("bid", "bid")}),
      Op::of(U::getBlackList, {ownId("uid"), fromDict("page_size", "page_size"), fromDict("page_no", "page_no")}),
      Op::of(U::addComplain, {ownId("t_uid"), fromDict("ids", "ids"), fromDict("w_uid", "w_uid")}),
      Op::of(U::checkEmail, {fromInput("email", "email")}),
      Op::of(U::sendEmail, {fromInput("email", "email"), fromStoredMember(app, "nick", "user_nick")}),
      Op::of(U::bindEmail, {ownId("uid"), fromInput("email", "email"), fromInput("code", "code")}),
      Op::of(U::editPassword, {ownId("uid"), fromDict("npsw", "nps"), fromDict("opsw", "ps")}),
      Op::of(U::addFeedBack, {ownId("uid"), fromInput("content", "content")}),
  };
}

}  // namespace

// The whole table is handed to the base class up front, so a new operation needs both its constant
// in the class and a row in memberRows.
UserController::UserController(Application& app) : ApiController(app, className, memberRows(app)) {
  // Replies reach the log without these values, at any depth.
  for (const char* key : {"user_psw", "psw", "code"}) app.log().addSecretKey(key);
}

}  // namespace qzv
