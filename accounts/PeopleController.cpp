/*
 * Describes the friends request as one operation row, whose sources read the own id from the
 * stored member and the rest from the input "dict".
 */
#include "accounts/PeopleController.h"

#include "accounts/MemberParams.h"
#include "platform/api/ApiMessage.h"

#include <optional>
#include <vector>

namespace qzv {

namespace {

ParamSource nickFilter() {
  return {"nick", [](const ApiMessage& message) -> std::optional<Json> {
            const Json* nick = message.dictValue("nick");
            // The text form serves only for the emptiness test; the value goes out in its original
            // type.
            if (!nick || asText(*nick).empty()) return std::nullopt;
            return *nick;
          }};
}

std::vector<ApiOperation> peopleRows(Application& app) {
  return {ApiOperation::of(PeopleController::getFriend, {fromOwnId(app, "uid"), fromDict("page_no", "pageNo"), fromDict("page_size", "pageSize"),
                             nickFilter()})};
}

}  // namespace

PeopleController::PeopleController(Application& app)
    : ApiController(app, className, peopleRows(app), SystemParamOrder::methodAfterSystem) {}

}  // namespace qzv
