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

  static std::string getLogin() { return ApiMessage::nameFor(className, "getLogin"); }
  static std::string getRegister() { return ApiMessage::nameFor(className, "getRegister"); }
  static std::string getCountry() { return ApiMessage::nameFor(className, "getCountry"); }
  static std::string getDistrict() { return ApiMessage::nameFor(className, "getDistrict"); }
  static std::string editUserImage() { return ApiMessage::nameFor(className, "editUserImage"); }
  static std::string addImage() { return ApiMessage::nameFor(className, "addImage"); }
  static std::string uploadMusic() { return ApiMessage::nameFor(className, "uploadMusic"); }
  static std::string registerToken() { return ApiMessage::nameFor(className, "registerToken"); }
  static std::string getAccessToken() { return ApiMessage::nameFor(className, "getAccessToken"); }
};

// The friends list, whose system parameters carry "method" last.
class PeopleTestController : public ApiController {
 public:
  static constexpr std::string_view className = "PeopleTestController";
  explicit PeopleTestController(Application& app);

  static std::string getFriend() { return ApiMessage::nameFor(className, "getFriend"); }
};

}  // namespace qzv::test
