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
  static constexpr OperationName getLogin{className, "getLogin"};
  static constexpr OperationName getRegister{className, "getRegister"};
  static constexpr OperationName getCode{className, "getCode"};
  static constexpr OperationName getForgetMessage{className, "getForgetMessage"};
  static constexpr OperationName getReset{className, "getReset"};
  static constexpr OperationName checkUserNick{className, "checkUserNick"};
  static constexpr OperationName checkUserMobile{className, "checkUserMobile"};
  static constexpr OperationName getPrefix{className, "getPrefix"};
  static constexpr OperationName registerToken{className, "registerToken"};
  // The own record and its edit.
  static constexpr OperationName getUserInfo{className, "getUserInfo"};
  static constexpr OperationName editUser{className, "editUser"};
  // The photo wall.
  static constexpr OperationName getUserImage{className, "getUserImage"};
  static constexpr OperationName getImages{className, "getImages"};
  static constexpr OperationName getOtherImages{className, "getOtherImages"};
  static constexpr OperationName addImage{className, "addImage"};
  static constexpr OperationName editUserImage{className, "editUserImage"};
  static constexpr OperationName deleteImage{className, "deleteImage"};
  static constexpr OperationName changeImage{className, "changeImage"};
  // Voice and video introductions.
  static constexpr OperationName uploadMusic{className, "uploadMusic"};
  static constexpr OperationName deleteMusic{className, "deleteMusic"};
  static constexpr OperationName uploadVideo{className, "uploadVideo"};
  static constexpr OperationName deleteVideo{className, "deleteVideo"};
  // Choice lists and areas.
  static constexpr OperationName getUserEmotion{className, "getUserEmotion"};
  static constexpr OperationName getUserWork{className, "getUserWork"};
  static constexpr OperationName getCountry{className, "getCountry"};
  static constexpr OperationName getProvince{className, "getProvince"};
  static constexpr OperationName getCity{className, "getCity"};
  static constexpr OperationName getDistrict{className, "getDistrict"};
  // Other members: three names of one request each.
  static constexpr OperationName getOtherUserInfo{className, "getOtherUserInfo"};
  static constexpr OperationName getOtherUserDetail{className, "getOtherUserDetail"};
  static constexpr OperationName getOtherChatUserInfo{className, "getOtherChatUserInfo"};
  static constexpr OperationName getUserInfoByHx{className, "getUserInfoByHx"};
  static constexpr OperationName getUserInfoOtherByHx{className, "getUserInfoOtherByHx"};
  // The blacklist and complaints.
  static constexpr OperationName checkUserBlack{className, "checkUserBlack"};
  static constexpr OperationName checkUserDetailBlack{className, "checkUserDetailBlack"};
  static constexpr OperationName checkUserMessageBlack{className, "checkUserMessageBlack"};
  static constexpr OperationName addBlackList{className, "addBlackList"};
  static constexpr OperationName delBlackList{className, "delBlackList"};
  static constexpr OperationName getBlackList{className, "getBlackList"};
  static constexpr OperationName addComplain{className, "addComplain"};
  // E-mail, password and feedback.
  static constexpr OperationName checkEmail{className, "checkEmail"};
  static constexpr OperationName sendEmail{className, "sendEmail"};
  static constexpr OperationName bindEmail{className, "bindEmail"};
  static constexpr OperationName editPassword{className, "editPassword"};
  static constexpr OperationName addFeedBack{className, "addFeedBack"};
};

}  // namespace qzv
