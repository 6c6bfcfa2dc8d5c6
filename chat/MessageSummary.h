// The unread total that the market and messages tabs read as the message
// summary and post for the tab bar's badge: the server's notice summary
// (group-join, trade and feed notices) with the unread instant messages, or
// those alone where a board reads no summary.
// Free functions; main-loop thread only.
#pragma once

#include "platform/core/Json.h"

namespace qzv {

class Application;

// The unread messages of every instant-messaging conversation; 0 without an
// ImClient or while signed out.
int unreadMessageTotal(Application& app);

// Reads the total and posts "changeMesageNumber" with {"num": total}.
void postUnreadMessageTotal(Application& app);

// The unread group-join, trade and feed notices of a MessageSummaryRecord
// ("unread_num" of "group_msg", "trade_msg" and "dynamic_msg").
long long unreadNoticeTotal(const Json& summary);
// Posts "changeMesageNumber" with the summary's unread notices plus the
// unread instant messages.
void postUnreadTotal(Application& app, const Json& summary);

}  // namespace qzv
