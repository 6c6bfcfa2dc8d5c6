// The friends list of the server API: one operation, getFriend, a GET of
// "qzv.user.friend.get" with the own member id, the page number and size and
// an optional nickname filter, over the shared request mechanism of
// ApiController. Its requests carry "method" after the signed system values.
//
// One per Application (app.shared<PeopleController>()), made at launch.
// Main-loop thread only.
#pragma once

#include "platform/api/ApiController.h"

#include <string>
#include <string_view>

namespace qzv {

class PeopleController : public ApiController {
 public:
  static constexpr std::string_view className = "PeopleController";

  explicit PeopleController(Application& app);

  // One page of the friends list. Input "dict": "pageNo", "pageSize", and
  // "nick", sent only when present and not the empty text.
  static constexpr ServerOperation getFriend{className, "getFriend", ApiVerb::get, "qzv.user.friend.get"};
};

}  // namespace qzv
