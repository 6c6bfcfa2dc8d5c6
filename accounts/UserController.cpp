#include "accounts/UserController.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/ParamSource.h"
#include "accounts/ProfileEditDraft.h"
#include "platform/api/BusinessParams.h"
#include "platform/store/SettingsStore.h"

#include <optional>
#include <vector>

namespace qzv {

namespace {

constexpr auto uploadTimeout = seconds(300);

ApiOperation row(std::string name, std::string method, ApiVerb verb, std::vector<ParamSource> sources,
                 std::optional<Duration> timeout = std::nullopt) {
  return {std::move(name), std::move(method), verb, timeout, collectInOrder(std::move(sources)), {}};
}

// The profile edit: the pending edits merged over the stored record.
ApiOperation editUserRow(Application& app) {
  return {"editUser", "qzv.user.info.edit", ApiVerb::post, std::nullopt,
          [&app](const ApiMessage&, BusinessParams& params) {
            auto record = app.shared<CurrentUserStore>().read();
            ProfileEditDraft(app.shared<SettingsStore>()).addEditParams(record ? *record : Json::object(), params);
          },
          {},
          SystemParamOrder::methodAfterSystem};
}

// An introduction upload: "uid", then the file named by `pathSetting`, read
// while the message is sending; an unreadable file leaves "uid" alone.
ApiOperation uploadRow(Application& app, std::string name, std::string method, std::string pathSetting,
                       std::string part, std::string fileName, std::optional<std::string> contentType) {
  auto ownId = collectInOrder({fromOwnId(app, "uid")});
  return {std::move(name), std::move(method), ApiVerb::multipart, std::nullopt,
          [&app, ownId, pathSetting, part, fileName, contentType](const ApiMessage& message, BusinessParams& params) {
            ownId(message, params);
            std::string path = app.shared<SettingsStore>().text(pathSetting);
            if (!path.empty()) params.addFile(part, path, fileName, contentType);
          },
          {}};
}

std::vector<ApiOperation> memberRows(Application& app) {
  const ApiVerb get = ApiVerb::get, post = ApiVerb::post;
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
      row("getLogin", "qzv.user.login.get", get,
          {fromInput("mobile", "mobile"), fromInput("pid", "pid"), fromInput("psw", "psw")}),
      row("getRegister", "qzv.user.info.add", post,
          {setting("nick", "regNick"), setting("gid", "regGid"), setting("pid", "regPid"),
           setting("mobile", "regMobile"), secure("psw", "regPsw"), setting("birthday", "regBirthday"),
           setting("img", "regImg"), fromInput("smscode", "smscode")},
          uploadTimeout),
      row("getCode", "qzv.user.regist.sms", get, {setting("mobile", "regMobile")}),
      row("getForgetMessage", "qzv.user.psw.sms", get, {setting("mobile", "regMobile")}),
      row("getReset", "qzv.user.psw.reset", post,
          {setting("mobile", "regMobile"), setting("pid", "resetPid"), secure("npsw", "resetNpsw"),
           setting("uid", "forgetUid"), fromInput("smscode", "smscode")}),
      row("checkUserNick", "qzv.user.nick.check", get, {fromInput("nick", "nick")}),
      row("checkUserMobile", "qzv.user.mobile.check", get, {fromDict("pid", "pid"), fromDict("mobile", "mobile")}),
      row("getPrefix", "qzv.mobile.prefix.get", get, {}),
      row("registerToken", "qzv.user.token.register", post, {fromDict("uid", "uid"), fromDict("token", "token")}),
      row("getUserInfo", "qzv.user.info.get", get, {ownId("uid")}),
      editUserRow(app),
      row("getUserImage", "qzv.user.img.signle", get, {ownId("uid")}),
      row("getImages", "qzv.user.img.get", get, {ownId("uid")}),
      row("getOtherImages", "qzv.user.img.get", get, {fromInput("uid", "uid")}),
      row("addImage", "qzv.user.img.add", post, {ownId("uid"), fromInput("img", "img")}, uploadTimeout),
      row("editUserImage", "qzv.user.img.edit", post, {ownId("uid"), fromDict("img", "img"), fromDict("imgid", "imgid")}),
      row("deleteImage", "qzv.user.img.del", post, {ownId("uid"), fromInput("imgid", "imageId")}),
      row("changeImage", "qzv.user.img.change", post,
          {ownId("uid"), fromInput("oimgId", "oimgId"), fromInput("nimgId", "nimgId")}),
      uploadRow(app, "uploadMusic", "qzv.user.audio.upload", "musicStr", "audio", "userAudio.mp3", std::nullopt),
      row("deleteMusic", "qzv.user.audio.del", post, {ownId("uid")}),
      uploadRow(app, "uploadVideo", "qzv.user.video.upload", "videoStr", "video", "capturedvideo.mp4", "video/mp4"),
      row("deleteVideo", "qzv.user.video.del", post, {ownId("uid")}),
      row("getUserEmotion", "qzv.user.emotion.get", get, {}),
      row("getUserWork", "qzv.user.industry.get", get, {}),
      row("getCountry", "qzv.area.get", get, area(1, false)),
      row("getProvince", "qzv.area.get", get, area(2, true)),
      row("getCity", "qzv.area.get", get, area(3, true)),
      row("getDistrict", "qzv.area.get", get, area(4, true)),
      row("getOtherUserInfo", "qzv.user.other.get", get, otherMember),
      row("getOtherUserDetail", "qzv.user.other.get", get, otherMember),
      row("getOtherChatUserInfo", "qzv.user.other.get", get, otherMember),
      row("getUserInfoByHx", "qzv.user.info.get", get, byImName),
      row("getUserInfoOtherByHx", "qzv.user.info.get", get, byImName),
      row("checkUserBlack", "qzv.user.blacklist.check", get, blacklistCheck),
      row("checkUserDetailBlack", "qzv.user.blacklist.check", get, blacklistCheck),
      row("checkUserMessageBlack", "qzv.user.blacklist.check", get, blacklistCheck),
      row("addBlackList", "qzv.user.blacklist.add", post, {fromDict("uid", "uid"), fromDict("bid", "bid")}),
      row("delBlackList", "qzv.user.blacklist.del", post, {ownId("uid"), fromInput("bid", "bid")}),
      row("getBlackList", "qzv.user.blacklist.get", get,
          {ownId("uid"), fromDict("page_size", "page_size"), fromDict("page_no", "page_no")}),
      row("addComplain", "qzv.complain.blacklist.add", post,
          {ownId("t_uid"), fromDict("ids", "ids"), fromDict("w_uid", "w_uid")}),
      row("checkEmail", "qzv.user.email.check", get, {fromInput("email", "email")}),
      row("sendEmail", "qzv.user.bindemail.send", get,
          {fromInput("email", "email"), fromStoredMember(app, "nick", "user_nick")}),
      row("bindEmail", "qzv.user.email.bind", post,
          {ownId("uid"), fromInput("email", "email"), fromInput("code", "code")}),
      row("editPassword", "qzv.user.psw.edit", post, {ownId("uid"), fromDict("npsw", "nps"), fromDict("opsw", "ps")}),
      row("addFeedBack", "qzv.user.feedback.add", post, {ownId("uid"), fromInput("content", "content")}),
  };
}

}  // namespace

UserController::UserController(Application& app) : ApiController(app, std::string(className), memberRows(app)) {
  // Replies reach the log without these values, at any depth.
  for (const char* key : {"user_psw", "psw", "code"}) app.log().addSecretKey(key);
}

}  // namespace qzv
