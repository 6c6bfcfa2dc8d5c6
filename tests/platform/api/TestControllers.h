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

  static constexpr OperationName getLogin{className, "getLogin"};
  static constexpr OperationName getRegister{className, "getRegister"};
  static constexpr OperationName getCountry{className, "getCountry"};
  static constexpr OperationName getDistrict{className, "getDistrict"};
  static constexpr OperationName editUserImage{className, "editUserImage"};
  static constexpr OperationName addImage{className, "addImage"};
  static constexpr OperationName uploadMusic{className, "uploadMusic"};
  static constexpr OperationName registerToken{className, "registerToken"};
  static constexpr OperationName getAccessToken{className, "getAccessToken"};
};

// The friends list, whose system parameters carry "method" last.
class PeopleTestController : public ApiController {
 public:
  static constexpr std::string_view className = "PeopleTestController";
  explicit PeopleTestController(Application& app);

  static constexpr OperationName getFriend{className, "getFriend"};
};

}  // namespace qzv::test
