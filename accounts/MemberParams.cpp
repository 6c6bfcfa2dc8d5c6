/*
 * Builds sources that look up the stored member each time they are read, so rows made before a
 * sign-in still pick up the member stored later. The readers hold the application by reference, so
 * it must outlive them.
 */
#include "accounts/MemberParams.h"

#include "accounts/CurrentUserStore.h"
#include "platform/core/Application.h"

namespace qzv {

ParamSource fromOwnId(Application& app, std::string key) {
  return {std::move(key), [&app](const ApiMessage&) -> std::optional<Json> {
            auto id = app.shared<CurrentUserStore>().ownId();
            if (!id) return std::nullopt;
            return Json(std::move(*id));
          }};
}

ParamSource fromStoredMember(Application& app, std::string key, std::string field) {
  return {std::move(key), [&app, field = std::move(field)](const ApiMessage&) -> std::optional<Json> {
            auto record = app.shared<CurrentUserStore>().read();
            // No stored member and a record without the field both end in nullopt.
            const Json* value = record ? member(*record, field) : nullptr;
            if (!value) return std::nullopt;
            return *value;
          }};
}

}  // namespace qzv
