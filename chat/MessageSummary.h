// The message-centre summary (MessageSummaryRecord: the "msgInfo" of the
// summary reply, beside "msg" and "msgdetail"): the NoticeSummary of each
// category, and the client's one unread total that the market and messages
// tabs post for the tab bar's badge: the three categories' "unread_num"
// plus the unread messages of every instant-messaging conversation.
// Stateless readers and free functions; main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/im/ImConversation.h"

#include <any>
#include <vector>

namespace qzv {

class Application;

class MessageSummaryRecord {
 public:
  // "group_msg" (category "3"), "trade_msg" ("4"), "dynamic_msg" ("5"); null
  // when absent or null.
  static Json groupMsg(const Json& msgInfo) { return category(msgInfo, "group_msg"); }
  static Json tradeMsg(const Json& msgInfo) { return category(msgInfo, "trade_msg"); }
  static Json dynamicMsg(const Json& msgInfo) { return category(msgInfo, "dynamic_msg"); }

 private:
  static Json category(const Json& msgInfo, std::string_view key);
};

// The unread total of three summaries (each possibly null) and the conversations.
long long unreadTotal(const Json& groupMsg, const Json& tradeMsg, const Json& dynamicMsg,
                      const std::vector<ImConversation>& conversations);

// The unread messages of every instant-messaging conversation; 0 without an
// ImClient or while signed out.
int unreadMessageTotal(Application& app);

// Posts "changeMesageNumber" from `poster` with {"num": total}.
void postUnreadTotal(Application& app, long long total, std::any poster = {});
// Posts the instant-messaging part alone (for tabs that read no summary).
void postUnreadMessageTotal(Application& app);

}  // namespace qzv
