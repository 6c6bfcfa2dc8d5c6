// Readers of the parameters of a service call: each answers the value or an
// invalidInput error naming the parameter, so that a handler never acts on a
// half-read request. Stateless; any thread.
#pragma once

#include "platform/core/Json.h"
#include "platform/im/ImError.h"
#include "platform/im/ImGroup.h"
#include "platform/im/ImIds.h"

#include <string>
#include <string_view>
#include <vector>

namespace qzv::imparams {

// A valid user name.
ImResult<ImUserName> name(const Json& params, std::string_view key);
// A group id of the safe token form.
ImResult<ImGroupId> group(const Json& params, std::string_view key);
// A text; absent counts as empty.
ImResult<std::string> text(const Json& params, std::string_view key);
// A list of valid user names (may be empty).
ImResult<std::vector<ImUserName>> names(const Json& params, std::string_view key);
// A boolean; absent counts as false.
ImResult<bool> flag(const Json& params, std::string_view key);

// The group a "group.create" asks for: "subject", "description", "invitees",
// "welcome" and "style" (0 to 3).
ImResult<ImGroupDraft> groupDraft(const Json& params);

ImError invalid(std::string_view key);

}  // namespace qzv::imparams
