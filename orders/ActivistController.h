// The rights-claim area of the server API: a page of the member's open or
// closed claims, one claim by its number or by its order, opening a claim
// on an order and adding material to a claim. Each operation is one row
// over the shared request mechanism of ApiController; the two adds wait
// 300 s, the reads the default time-out.
//
// Values read while a message is sending: the inputs "dict" (the list page
// {"state", "page_no", "page_size"}), "rights_num", "order_num", "detail",
// "imageArray" (picture entries {"acticeImage": Base64 JPEG text}) and the
// stored member's id (CurrentUserStore). "imgs" is sent only when there is
// at least one picture, as JSON text {"imgs": [{"img": text}, ...]} carrying
// each Base64 text unchanged.
//
// One per Application (app.shared<ActivistController>()). Main-loop thread only.
#pragma once

#include "platform/api/ApiController.h"

#include <string_view>

namespace qzv {

class ActivistController : public ApiController {
 public:
  static constexpr std::string_view className = "ActivistController";

  explicit ActivistController(Application& app);

  static constexpr ServerOperation getUserRights{className, "getUserRights", ApiVerb::get, "qzv.user.rights.get"};
  static constexpr ServerOperation getUserRightsSignle{className, "getUserRightsSignle", ApiVerb::get, "qzv.user.rights.signle"};
  static constexpr ServerOperation getUserRightsSignleByOrder{className, "getUserRightsSignleByOrder", ApiVerb::get, "qzv.user.rights.signle"};
  static constexpr ServerOperation addUserRights{className, "addUserRights", ApiVerb::post, "qzv.user.rights.add"};
  static constexpr ServerOperation addUserRightsDetail{className, "addUserRightsDetail", ApiVerb::post, "qzv.rigths.detail.add"};
};

}  // namespace qzv
