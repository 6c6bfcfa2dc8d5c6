// The address area of the server API: the member's address list, one
// address, adding, editing and deleting one. Each operation is one row over
// the shared request mechanism of ApiController, the signed-in member's id
// "uid" last; the default time-out.
//
// Values read while a message is sending: the inputs "state", "aid" and
// "data" (the address form {"ids", "names", "code", "address", "name",
// "mobile", "is_default"}, with "aid" for an edit) and the stored member's
// id (CurrentUserStore).
//
// One per Application (app.shared<AddrController>()), made at launch.
// Main-loop thread only.
#pragma once

#include "platform/api/ApiController.h"

#include <string_view>

namespace qzv {

class AddrController : public ApiController {
 public:
  static constexpr std::string_view className = "AddrController";

  explicit AddrController(Application& app);

  static constexpr ServerOperation getAddr{className, "getAddr", ApiVerb::get, "qzv.user.address.get"};
  static constexpr ServerOperation addUserAddr{className, "addUserAddr", ApiVerb::post, "qzv.user.address.add"};
  static constexpr ServerOperation getUserAddrDetail{className, "getUserAddrDetail", ApiVerb::get, "qzv.user.address.signle"};
  static constexpr ServerOperation editUserAddr{className, "editUserAddr", ApiVerb::post, "qzv.user.address.edit"};
  static constexpr ServerOperation delUserAddr{className, "delUserAddr", ApiVerb::post, "qzv.user.address.del"};
};

}  // namespace qzv
