// One conversation as the client lists it: its partner, its latest message and
// how many received messages are unread. A snapshot taken when asked; plain
// value, any thread.
#pragma once

#include "platform/im/ImIds.h"
#include "platform/im/ImMessage.h"

#include <cstddef>

namespace qzv {

struct ImConversation {
  ImConversationId id = ImConversationId::withUser(ImUserName());
  ImMessagePtr latestMessage;  // null for a conversation without messages
  std::size_t unreadCount = 0;

  // The partner's name or the group id (the chat screens' `chatter`).
  const std::string& partner() const { return id.partner(); }
  bool isGroup() const { return id.isGroup(); }
};

}  // namespace qzv
