#include "accounts/PeopleController.h"

#include "accounts/ParamSource.h"

#include <optional>
#include <vector>

namespace qzv {

namespace {

ParamSource nickFilter() {
  return {"nick", [](const ApiMessage& message) -> std::optional<Json> {
            const Json* nick = message.dictValue("nick");
            if (!nick || asText(*nick).empty()) return std::nullopt;
            return *nick;
          }};
}

std::vector<ApiOperation> peopleRows(Application& app) {
  return {{"getFriend", "qzv.user.friend.get", ApiVerb::get, std::nullopt,
           collectInOrder({fromOwnId(app, "uid"), fromDict("page_no", "pageNo"), fromDict("page_size", "pageSize"),
                           nickFilter()}),
           {}}};
}

}  // namespace

PeopleController::PeopleController(Application& app)
    : ApiController(app, std::string(className), peopleRows(app), SystemParamOrder::methodAfterSystem) {}

}  // namespace qzv
