/*
 * Describes how each rights-claim request gets its server parameters and hands the rows to
 * ApiController. A value comes from the message's inputs, from its "dict" input or from the
 * signed-in member's id. ActivistModel supplies the inputs, so their names must agree in both
 * places.
 */
#include "orders/ActivistController.h"

#include "accounts/MemberParams.h"
#include "platform/api/ApiMessage.h"

#include <vector>

namespace qzv {

namespace {

constexpr auto addTimeout = seconds(300);
using A = ActivistController;
using Op = ApiOperation;

// "imgs" from the input "imageArray"; absent without pictures.
ParamSource pictures() {
  return {"imgs", [](const ApiMessage& message) -> std::optional<Json> {
            const Json* entries = message.input("imageArray");
            if (!entries || !entries->is_array() || entries->empty()) return std::nullopt;
            Json imgs = Json::array();
            for (const Json& entry : *entries) {
              const Json* text = member(entry, "acticeImage");
              // An entry without "acticeImage" still adds an element, with an empty text, so three
              // entries give three elements in the same order.
              imgs.push_back({{"img", text ? asText(*text) : std::string()}});
            }
            // The value is the serialised text of the object, not a nested object.
            return Json(Json{{"imgs", imgs}}.dump());
          }};
}

std::vector<ApiOperation> rightsRows(Application& app) {
  std::vector<ApiOperation> rows;
  rows.push_back(Op::of(A::getUserRights, {fromDict("state", "state"), fromDict("page_no", "page_no"),
                          fromDict("page_size", "page_size"), fromOwnId(app, "uid")}));
  rows.push_back(Op::of(A::getUserRightsSignle, {fromInput("rights_num", "rights_num")}));
  // Goes to the same server method as the row above; only the parameter tells the two lookups
  // apart.
  rows.push_back(
      Op::of(A::getUserRightsSignleByOrder, {fromInput("order_num", "order_num")}));
  // The member's id is named "user_id" here but "uid" in the list and material rows.
  rows.push_back(Op::of(A::addUserRights, {fromInput("order_num", "order_num"), fromInput("detail", "detail"),
                           fromOwnId(app, "user_id"), pictures()})
                     .withTimeout(addTimeout));
  rows.push_back(Op::of(A::addUserRightsDetail, {fromInput("rights_num", "rights_num"), fromInput("detail", "detail"),
                           fromOwnId(app, "uid"), pictures()})
                     .withTimeout(addTimeout));
  return rows;
}

}  // namespace

ActivistController::ActivistController(Application& app) : ApiController(app, className, rightsRows(app)) {}

}  // namespace qzv
