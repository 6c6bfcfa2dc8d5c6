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

constexpr auto uploadTimeout = seconds(300);
using U = UserController;
using Op = ApiOperation;

// The profile edit: the pending edits merged over the stored record.
ApiOperation editUserRow(Application& app) {
  return ApiOperation::post(U::editUser, "qzv.user.info.edit")
      .withOrder(SystemParamOrder::methodAfterSystem)
      .withCollector([&app](const ApiMessage&, BusinessParams& params) {
        auto record = app.shared<CurrentUserStore>().read();
        ProfileEditDraft(app.shared<SettingsStore>()).addEditParams(record ? *record : Json::object(), params);
      });
}

// An introduction upload: "uid", then the file named by `pathSetting`, read
// while the message is sending; an unreadable file leaves "uid" alone.
ApiOperation uploadRow(Application& app, OperationName name, std::string method, std::string pathSetting,
                       std::string part, std::string fileName, std::optional<std::string> contentType) {
  return ApiOperation::multipart(name, std::move(method), {fromOwnId(app, "uid")})
      .withCollector([&app, pathSetting, part, fileName, contentType](const ApiMessage&, BusinessParams& params) {
        std::string path = app.shared<SettingsStore>().text(pathSetting);
        if (!path.empty()) params.addFile(part, path, fileName, contentType);
      });
}

std::vector<ApiOperation> memberRows(Application& app) {
  auto ownId = [&app](const char* key) { return fromOwnId(app, key); };
  auto setting = [&app](const char* key, const char* name) { return fromSetting(app, key, name); };
  auto secure = [&app](const char* key, const char* item) { return fromCredential(app, key, item); };
  const std::vector<ParamSource> otherMember = {fromInput("uid", "uid"), ownId("bid")};
  const std::vector<ParamSource> blacklistCheck = {ownId("current_id"), fromInput("other_id", "otherId")};
  const std::vector<ParamSource> byImName = {fromInput("hxid", "hxid")};
  auto area = [](int level, bool withParent) {
    std::vector<ParamSource> sources = {fixedValue("type", level)};
    if (withParent) sources.push_back(fromInput("parent_id", "parentId"));
    return sources;
  };

  return {
      Op::get(U::getLogin, "qzv.user.login.get", {fromInput("mobile", "mobile"), fromInput("pid", "pid"), fromInput("psw", "psw")}),
      Op::post(U::getRegister, "qzv.user.info.add", {setting("nick", "regNick"), setting("gid", "regGid"), setting("pid", "regPid"),
           setting("mobile", "regMobile"), secure("psw", "regPsw"), setting("birthday", "regBirthday"),
           setting("img", "regImg"), fromInput("smscode", "smscode")})
          .withTimeout(uploadTimeout),
      Op::get(U::getCode, "qzv.user.regist.sms", {setting("mobile", "regMobile")}),
      Op::get(U::getForgetMessage, "qzv.user.psw.sms", {setting("mobile", "regMobile")}),
      Op::post(U::getReset, "qzv.user.psw.reset", {setting("mobile", "regMobile"), setting("pid", "resetPid"), secure("npsw", "resetNpsw"),
           setting("uid", "forgetUid"), fromInput("smscode", "smscode")}),
      Op::get(U::checkUserNick, "qzv.user.nick.check", {fromInput("nick", "nick")}),
      Op::get(U::checkUserMobile, "qzv.user.mobile.check", {fromDict("pid", "pid"), fromDict("mobile", "mobile")}),
      Op::get(U::getPrefix, "qzv.mobile.prefix.get", {}),
      Op::post(U::registerToken, "qzv.user.token.register", {fromDict("uid", "uid"), fromDict("token", "token")}),
      Op::get(U::getUserInfo, "qzv.user.info.get", {ownId("uid")}),
      editUserRow(app),
      Op::get(U::getUserImage, "qzv.user.img.signle", {ownId("uid")}),
      Op::get(U::getImages, "qzv.user.img.get", {ownId("uid")}),
      Op::get(U::getOtherImages, "qzv.user.img.get", {fromInput("uid", "uid")}),
      Op::post(U::addImage, "qzv.user.img.add", {ownId("uid"), fromInput("img", "img")}).withTimeout(uploadTimeout),
      Op::post(U::editUserImage, "qzv.user.img.edit", {ownId("uid"), fromDict("img", "img"), fromDict("imgid", "imgid")}),
      Op::post(U::deleteImage, "qzv.user.img.del", {ownId("uid"), fromInput("imgid", "imageId")}),
      Op::post(U::changeImage, "qzv.user.img.change", {ownId("uid"), fromInput("oimgId", "oimgId"), fromInput("nimgId", "nimgId")}),
      uploadRow(app, U::uploadMusic, "qzv.user.audio.upload", "musicStr", "audio", "userAudio.mp3", std::nullopt),
      Op::post(U::deleteMusic, "qzv.user.audio.del", {ownId("uid")}),
      uploadRow(app, U::uploadVideo, "qzv.user.video.upload", "videoStr", "video", "capturedvideo.mp4", "video/mp4"),
      Op::post(U::deleteVideo, "qzv.user.video.del", {ownId("uid")}),
      Op::get(U::getUserEmotion, "qzv.user.emotion.get", {}),
      Op::get(U::getUserWork, "qzv.user.industry.get", {}),
      Op::get(U::getCountry, "qzv.area.get", area(1, false)),
      Op::get(U::getProvince, "qzv.area.get", area(2, true)),
      Op::get(U::getCity, "qzv.area.get", area(3, true)),
      Op::get(U::getDistrict, "qzv.area.get", area(4, true)),
      Op::get(U::getOtherUserInfo, "qzv.user.other.get", otherMember),
      Op::get(U::getOtherUserDetail, "qzv.user.other.get", otherMember),
      Op::get(U::getOtherChatUserInfo, "qzv.user.other.get", otherMember),
      Op::get(U::getUserInfoByHx, "qzv.user.info.get", byImName),
      Op::get(U::getUserInfoOtherByHx, "qzv.user.info.get", byImName),
      Op::get(U::checkUserBlack, "qzv.user.blacklist.check", blacklistCheck),
      Op::get(U::checkUserDetailBlack, "qzv.user.blacklist.check", blacklistCheck),
      Op::get(U::checkUserMessageBlack, "qzv.user.blacklist.check", blacklistCheck),
      Op::post(U::addBlackList, "qzv.user.blacklist.add", {fromDict("uid", "uid"), fromDict("bid", "bid")}),
      Op::post(U::delBlackList, "qzv.user.blacklist.del", {ownId("uid"), fromInput("bid", "bid")}),
      Op::get(U::getBlackList, "qzv.user.blacklist.get", {ownId("uid"), fromDict("page_size", "page_size"), fromDict("page_no", "page_no")}),
      Op::post(U::addComplain, "qzv.complain.blacklist.add", {ownId("t_uid"), fromDict("ids", "ids"), fromDict("w_uid", "w_uid")}),
      Op::get(U::checkEmail, "qzv.user.email.check", {fromInput("email", "email")}),
      Op::get(U::sendEmail, "qzv.user.bindemail.send", {fromInput("email", "email"), fromStoredMember(app, "nick", "user_nick")}),
      Op::post(U::bindEmail, "qzv.user.email.bind", {ownId("uid"), fromInput("email", "email"), fromInput("code", "code")}),
      Op::post(U::editPassword, "qzv.user.psw.edit", {ownId("uid"), fromDict("npsw", "nps"), fromDict("opsw", "ps")}),
      Op::post(U::addFeedBack, "qzv.user.feedback.add", {ownId("uid"), fromInput("content", "content")}),
  };
}

}  // namespace

UserController::UserController(Application& app) : ApiController(app, className, memberRows(app)) {
  // Replies reach the log without these values, at any depth.
  for (const char* key : {"user_psw", "psw", "code"}) app.log().addSecretKey(key);
}

}  // namespace qzv
