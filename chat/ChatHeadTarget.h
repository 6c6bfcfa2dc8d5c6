// Whose member page a tap on a chat head image opens: the "user_id" of the
// message's sender (the name the instant-messaging service gave it),
// looked up in the member's own record, then the chat's record (the
// partner's, or the group's "group_members", the last entry named so),
// then, in a group chat, the message extension's "userModel" when it
// names the sender. Names compare in lower case.
// Stateless; any thread.
#pragma once

#include "chat/MessageModel.h"
#include "platform/core/Json.h"

#include <optional>
#include <string>

namespace qzv {

class ChatHeadTarget {
 public:
  // The member id to open, or nullopt when nobody is found.
  static std::optional<std::string> memberId(const MessageModel& model, const Json& own, const Json& userData,
                                             bool isGroup);
};

}  // namespace qzv
