// The short record of a sample member that lists and kept records show
// (id, instant-messaging name, nick, photos, age, signature, gender), taken
// from the member's "qzv.user.other.get" reply of the data folder.
#pragma once

#include "platform/core/Json.h"
#include "tools/sample-server/ReplyFolder.h"

#include <string>

namespace qzv {

// The member whose lists the folder's replies without a member variant are
// (小青, who signs in with the sample mobile).
inline constexpr const char* sampleMemberId = "10001";

// The summary of member `uid`; only "user_id" when the folder has no record.
Json sampleMemberSummary(const ReplyFolder& replies, const std::string& uid);

}  // namespace qzv
