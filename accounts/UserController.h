// The member area of the server API: sign-in, registration and its checks,
// password recovery and change, the push token, the own record and its edit,
// the photo wall, the voice and video introductions, the profile choice
// lists, areas and calling codes, other members, the blacklist and
// complaints, e-mail binding and feedback. Each operation is one row (server
// method, verb, parameters in order with their sources, time-out) over the
// shared request mechanism of ApiController; the constants name the
// operations for the rows, the models and the tests.
//
// Values read while a message is sending: the message's inputs, the
// registration and recovery settings, the passwords of the secure credential
// store ("regPsw", "resetNpsw"), the stored member (CurrentUserStore), the
// pending profile edits (ProfileEditDraft) and the introduction files named
// by the settings "musicStr" and "videoStr". Replies are logged without
// "user_psw", "psw" and "code".
//
// One per Application (app.shared<UserController>()), made at launch.
// Main-loop thread only.
#pragma once

#include "platform/api/ApiController.h"

#include <string>
#include <string_view>

namespace qzv {

class UserController : public ApiController {
 public:
  static constexpr std::string_view className = "UserController";

  explicit UserController(Application& app);

  // Sign-in, registration and recovery.
  static constexpr ServerOperation getLogin{className, "getLogin", ApiVerb::get, "qzv.user.login.get"};
  static constexpr ServerOperation getRegister{className, "getRegister", ApiVerb::post, "qzv.user.info.add"};
  static constexpr ServerOperation getCode{className, "getCode", ApiVerb::get, "qzv.user.regist.sms"};
  static constexpr ServerOperation getForgetMessage{className, "getForgetMessage", ApiVerb::get, "qzv.user.psw.sms"};
  static constexpr ServerOperation getReset{className, "getReset", ApiVerb::post, "qzv.user.psw.reset"};
  static constexpr ServerOperation checkUserNick{className, "checkUserNick", ApiVerb::get, "qzv.user.nick.check"};
  static constexpr ServerOperation checkUserMobile{className, "checkUserMobile", ApiVerb::get, "qzv.user.mobile.check"};
  static constexpr ServerOperation getPrefix{className, "getPrefix", ApiVerb::get, "qzv.mobile.prefix.get"};
  static constexpr ServerOperation registerToken{className, "registerToken", ApiVerb::post, "qzv.user.token.register"};
  // The own record and its edit.
  static constexpr ServerOperation getUserInfo{className, "getUserInfo", ApiVerb::get, "qzv.user.info.get"};
  static constexpr ServerOperation editUser{className, "editUser", ApiVerb::post, "qzv.user.info.edit"};
  // The photo wall.
  static constexpr ServerOperation getUserImage{className, "getUserImage", ApiVerb::get, "qzv.user.img.signle"};
  static constexpr ServerOperation getImages{className, "getImages", ApiVerb::get, "qzv.user.img.get"};
  static constexpr ServerOperation getOtherImages{className, "getOtherImages", ApiVerb::get, "qzv.user.img.get"};
  static constexpr ServerOperation addImage{className, "addImage", ApiVerb::post, "qzv.user.img.add"};
  static constexpr ServerOperation editUserImage{className, "editUserImage", ApiVerb::post, "qzv.user.img.edit"};
  static constexpr ServerOperation deleteImage{className, "deleteImage", ApiVerb::post, "qzv.user.img.del"};
  static constexpr ServerOperation changeImage{className, "changeImage", ApiVerb::post, "qzv.user.img.change"};
  // Voice and video introductions.
  static constexpr ServerOperation uploadMusic{className, "uploadMusic", ApiVerb::multipart, "qzv.user.audio.upload"};
  static constexpr ServerOperation deleteMusic{className, "deleteMusic", ApiVerb::post, "qzv.user.audio.del"};
  static constexpr ServerOperation uploadVideo{className, "uploadVideo", ApiVerb::multipart, "qzv.user.video.upload"};
  static constexpr ServerOperation deleteVideo{className, "deleteVideo", ApiVerb::post, "qzv.user.video.del"};
  // Choice lists and areas.
  static constexpr ServerOperation getUserEmotion{className, "getUserEmotion", ApiVerb::get, "qzv.user.emotion.get"};
  static constexpr ServerOperation getUserWork{className, "getUserWork", ApiVerb::get, "qzv.user.industry.get"};
  static constexpr ServerOperation getCountry{className, "getCountry", ApiVerb::get, "qzv.area.get"};
  static constexpr ServerOperation getProvince{className, "getProvince", ApiVerb::get, "qzv.area.get"};
  static constexpr ServerOperation getCity{className, "getCity", ApiVerb::get, "qzv.area.get"};
  static constexpr ServerOperation getDistrict{className, "getDistrict", ApiVerb::get, "qzv.area.get"};
  // Other members: three names of one request each.
  static constexpr ServerOperation getOtherUserInfo{className, "getOtherUserInfo", ApiVerb::get, "qzv.user.other.get"};
  static constexpr ServerOperation getOtherUserDetail{className, "getOtherUserDetail", ApiVerb::get, "qzv.user.other.get"};
  static constexpr ServerOperation getOtherChatUserInfo{className, "getOtherChatUserInfo", ApiVerb::get, "qzv.user.other.get"};
  static constexpr ServerOperation getUserInfoByHx{className, "getUserInfoByHx", ApiVerb::get, "qzv.user.info.get"};
  static constexpr ServerOperation getUserInfoOtherByHx{className, "getUserInfoOtherByHx", ApiVerb::get, "qzv.user.info.get"};
  // The blacklist and complaints.
  static constexpr ServerOperation checkUserBlack{className, "checkUserBlack", ApiVerb::get, "qzv.user.blacklist.check"};
  static constexpr ServerOperation checkUserDetailBlack{className, "checkUserDetailBlack", ApiVerb::get, "qzv.user.blacklist.check"};
  static constexpr ServerOperation checkUserMessageBlack{className, "checkUserMessageBlack", ApiVerb::get, "qzv.user.blacklist.check"};
  static constexpr ServerOperation addBlackList{className, "addBlackList", ApiVerb::post, "qzv.user.blacklist.add"};
  static constexpr ServerOperation delBlackList{className, "delBlackList", ApiVerb::post, "qzv.user.blacklist.del"};
  static constexpr ServerOperation getBlackList{className, "getBlackList", ApiVerb::get, "qzv.user.blacklist.get"};
  static constexpr ServerOperation addComplain{className, "addComplain", ApiVerb::post, "qzv.complain.blacklist.add"};
  // E-mail, password and feedback.
  static constexpr ServerOperation checkEmail{className, "checkEmail", ApiVerb::get, "qzv.user.email.check"};
  static constexpr ServerOperation sendEmail{className, "sendEmail", ApiVerb::get, "qzv.user.bindemail.send"};
  static constexpr ServerOperation bindEmail{className, "bindEmail", ApiVerb::post, "qzv.user.email.bind"};
  static constexpr ServerOperation editPassword{className, "editPassword", ApiVerb::post, "qzv.user.psw.edit"};
  static constexpr ServerOperation addFeedBack{className, "addFeedBack", ApiVerb::post, "qzv.user.feedback.add"};
};

}  // namespace qzv
