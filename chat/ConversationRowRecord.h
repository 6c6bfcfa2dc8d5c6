// The data of one conversation row of the messages tab (a dictionary):
//   "unread_num" the conversation's unread count, "detail" the subtitle,
//   "name" the chatter (partner's instant-messaging name or group id),
//   "index" its place in the tab's conversation list, "isGroup" "1" or "0",
//   "itemData" the latest message's extension (absent when it has none).
// The tab acts on "name", never on "index" alone, since the list may have
// been re-sorted since the row was built.
// Stateless; main-loop thread only (the subtitle reads the string table).
#pragma once

#include "platform/core/Json.h"
#include "platform/im/ImConversation.h"

#include <cstddef>
#include <string>
#include <vector>

namespace qzv {

class Application;

class ConversationRowRecord {
 public:
  static Json make(Application& app, const ImConversation& conversation, std::size_t index);

  // The subtitle: the latest message's last body by type: a text with its
  // emoji codes turned into emoji, "图片", "录像", "位置", "声音" (through the
  // string table); "" for anything else or no latest message.
  static std::string subtitle(Application& app, const ImConversation& conversation);

  // The conversations newest latest message first; one without a latest
  // message counts as time 0.
  static std::vector<ImConversation> newestFirst(std::vector<ImConversation> conversations);

  static std::string name(const Json& row) { return textAt(row, "name"); }
  static bool isGroup(const Json& row) { return textAt(row, "isGroup") == "1"; }
  // "itemData", or null.
  static Json itemData(const Json& row);
};

}  // namespace qzv
