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

  static constexpr OperationName getUserRights{className, "getUserRights"};
  static constexpr OperationName getUserRightsSignle{className, "getUserRightsSignle"};
  static constexpr OperationName getUserRightsSignleByOrder{className, "getUserRightsSignleByOrder"};
  static constexpr OperationName addUserRights{className, "addUserRights"};
  static constexpr OperationName addUserRightsDetail{className, "addUserRightsDetail"};
};

}  // namespace qzv
