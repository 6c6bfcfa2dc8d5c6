// Sends chat messages through the Application's ImClient. Until the
// conversation screen is built it carries the text send the message
// centre uses.
// Stateless; main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/im/ImMessage.h"

#include <string>

namespace qzv {

class Application;

class ChatSendHelper {
 public:
  // Sends `text` (system emoji turned into codes) to `toUsername` (a
  // partner, or a group id when `isChatGroup`), opening the conversation
  // first, with `ext` as the extension. Encryption is not offered by the
  // instant-messaging service: a request for it sends nothing. Returns the
  // message, or null when nothing was sent (no ImClient, a bad name).
  static ImMessagePtr sendTextMessageWithString(Application& app, const std::string& text,
                                                const std::string& toUsername, bool isChatGroup,
                                                bool requireEncryption, const Json& ext);
};

}  // namespace qzv
