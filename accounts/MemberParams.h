// The parameter sources of the signed-in member, for the operation rows of
// every controller: the stored member's id and a field of its record, read
// from the CurrentUserStore while the message is sending. Absent when no
// member is stored.
//
// Plain values; readers run on the main-loop thread.
#pragma once

#include "platform/api/ParamSource.h"

#include <string>

namespace qzv {

class Application;

// `key` = the stored member's "user_id" as text.
ParamSource fromOwnId(Application& app, std::string key);
// `key` = the field `field` of the stored member's record.
ParamSource fromStoredMember(Application& app, std::string key, std::string field);

}  // namespace qzv
