// Small controllers with rows of the member API, for the server-call tests.
#pragma once

#include "platform/api/ApiController.h"
#include "platform/api/ApiMessage.h"

namespace qzv::test {

// Member-area rows: inputs only, so the tests set every value.
class MemberTestController : public ApiController {
 public:
  static constexpr std::string_view className = "MemberTestController";
  explicit MemberTestController(Application& app);

  static constexpr ServerOperation getLogin{className, "getLogin", ApiVerb::get, "qzv.user.login.get"};
  static constexpr ServerOperation getRegister{className, "getRegister", ApiVerb::post, "qzv.user.info.add"};
  static constexpr ServerOperation getCountry{className, "getCountry", ApiVerb::get, "qzv.area.get"};
  static constexpr ServerOperation getDistrict{className, "getDistrict", ApiVerb::get, "qzv.area.get"};
  static constexpr ServerOperation editUserImage{className, "editUserImage", ApiVerb::post, "qzv.user.img.edit"};
  static constexpr ServerOperation addImage{className, "addImage", ApiVerb::post, "qzv.user.img.add"};
  static constexpr ServerOperation uploadMusic{className, "uploadMusic", ApiVerb::multipart, "qzv.user.audio.upload"};
  static constexpr ServerOperation registerToken{className, "registerToken", ApiVerb::post, "qzv.user.token.register"};
  static constexpr auto getAccessToken =
      ServerOperation::outside(className, "getAccessToken", ApiVerb::get, "wechat_token_url");
};

// The friends list, whose system parameters carry "method" last.
class PeopleTestController : public ApiController {
 public:
  static constexpr std::string_view className = "PeopleTestController";
  explicit PeopleTestController(Application& app);

  static constexpr ServerOperation getFriend{className, "getFriend", ApiVerb::get, "qzv.user.friend.get"};
};

}  // namespace qzv::test
