// Opening contract: the conversation screen with one partner or group,
// owned by chat; the caller pushes it on its stack.
#pragma once

#include "platform/core/Json.h"

#include <string>

namespace qzv {

struct OpenConversation {
  std::string chatter;       // the partner's instant-messaging name, or the group id
  bool isGroup = false;
  std::string title;         // the navigation bar's title; empty for none
  Json userData;             // the partner's member record (avatars, the chat extension)
  std::string blackUser = "white";  // "black" when the partner blocked the member
  // Group chats: "old" from the group's own page (the group button goes
  // back to it), "new" from the messages tab (it opens the group's page).
  std::string detailNew;
};

}  // namespace qzv
