// The feed server area: posting, searching posts (everybody's or one
// member's), a post's comments or likes, and one post by its id. Each
// operation is one row over ApiController's shared request mechanism. A
// post carries its photos as {"imgs": [{"img": escaped Base64}]} and its
// text only when it is not blank; a search leaves "pid" out when it is 0.
// Only ActiveModel sends these messages.
//
// One per Application (app.shared<ActiveController>()). Main-loop thread only.
#pragma once

#include "platform/api/ApiController.h"

#include <string_view>

namespace qzv {

class ActiveController : public ApiController {
 public:
  static constexpr std::string_view className = "ActiveController";

  explicit ActiveController(Application& app);

  // Inputs: "images" [{"acticeImage": Base64 JPEG}], "contents".
  static constexpr ServerOperation addActive{className, "addActive", ApiVerb::post, "qzv.userdynamic.item.add"};
  // Inputs: "pid", "uid", "pageNo", "pageSize".
  static constexpr ServerOperation searchActive{className, "searchActive", ApiVerb::get, "qzv.userdynamic.item.search"};
  // Inputs: "did", "uid", "cid" (1 likes, 2 comments), "pageNo", "pageSize".
  static constexpr ServerOperation getActiveReplay{className, "getActiveReplay", ApiVerb::get, "qzv.dynamicreply.item.get"};
  // Input: "did".
  static constexpr ServerOperation getActiveDetail{className, "getActiveDetail", ApiVerb::get, "qzv.userdynamic.item.get"};
};

}  // namespace qzv
