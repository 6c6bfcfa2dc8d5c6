// The member area of the server API: sign-in, registration and its checks,
// password recovery and change, the push token, the own record and its edit,
// the photo wall, the voice and video introductions, the profile choice
// lists, areas and calling codes, other members, the blacklist and
// complaints, e-mail binding and feedback. Each operation is one row (server
// method, verb, parameters in order with their sources, time-out) over the
// shared request mechanism of ApiController; the static functions give the
// message name of each operation.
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
#include "platform/api/ApiMessage.h"

#include <string>
#include <string_view>

namespace qzv {

class UserController : public ApiController {
 public:
  static constexpr std::string_view className = "UserController";

  explicit UserController(Application& app);

  // Sign-in, registration and recovery.
  static std::string getLogin() { return name("getLogin"); }
  static std::string getRegister() { return name("getRegister"); }
  static std::string getCode() { return name("getCode"); }
  static std::string getForgetMessage() { return name("getForgetMessage"); }
  static std::string getReset() { return name("getReset"); }
  static std::string checkUserNick() { return name("checkUserNick"); }
  static std::string checkUserMobile() { return name("checkUserMobile"); }
  static std::string getPrefix() { return name("getPrefix"); }
  static std::string registerToken() { return name("registerToken"); }
  // The own record and its edit.
  static std::string getUserInfo() { return name("getUserInfo"); }
  static std::string editUser() { return name("editUser"); }
  // The photo wall.
  static std::string getUserImage() { return name("getUserImage"); }
  static std::string getImages() { return name("getImages"); }
  static std::string getOtherImages() { return name("getOtherImages"); }
  static std::string addImage() { return name("addImage"); }
  static std::string editUserImage() { return name("editUserImage"); }
  static std::string deleteImage() { return name("deleteImage"); }
  static std::string changeImage() { return name("changeImage"); }
  // Voice and video introductions.
  static std::string uploadMusic() { return name("uploadMusic"); }
  static std::string deleteMusic() { return name("deleteMusic"); }
  static std::string uploadVideo() { return name("uploadVideo"); }
  static std::string deleteVideo() { return name("deleteVideo"); }
  // Choice lists and areas.
  static std::string getUserEmotion() { return name("getUserEmotion"); }
  static std::string getUserWork() { return name("getUserWork"); }
  static std::string getCountry() { return name("getCountry"); }
  static std::string getProvince() { return name("getProvince"); }
  static std::string getCity() { return name("getCity"); }
  static std::string getDistrict() { return name("getDistrict"); }
  // Other members: three names of one request each.
  static std::string getOtherUserInfo() { return name("getOtherUserInfo"); }
  static std::string getOtherUserDetail() { return name("getOtherUserDetail"); }
  static std::string getOtherChatUserInfo() { return name("getOtherChatUserInfo"); }
  static std::string getUserInfoByHx() { return name("getUserInfoByHx"); }
  static std::string getUserInfoOtherByHx() { return name("getUserInfoOtherByHx"); }
  // The blacklist and complaints.
  static std::string checkUserBlack() { return name("checkUserBlack"); }
  static std::string checkUserDetailBlack() { return name("checkUserDetailBlack"); }
  static std::string checkUserMessageBlack() { return name("checkUserMessageBlack"); }
  static std::string addBlackList() { return name("addBlackList"); }
  static std::string delBlackList() { return name("delBlackList"); }
  static std::string getBlackList() { return name("getBlackList"); }
  static std::string addComplain() { return name("addComplain"); }
  // E-mail, password and feedback.
  static std::string checkEmail() { return name("checkEmail"); }
  static std::string sendEmail() { return name("sendEmail"); }
  static std::string bindEmail() { return name("bindEmail"); }
  static std::string editPassword() { return name("editPassword"); }
  static std::string addFeedBack() { return name("addFeedBack"); }

 private:
  static std::string name(std::string_view operation) { return ApiMessage::nameFor(className, operation); }
};

}  // namespace qzv
