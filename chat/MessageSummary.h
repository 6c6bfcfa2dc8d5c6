// The unread total that the market and messages tabs read as the message
// summary and post for the tab bar's badge. Until the message centre's
// server summary (group-join, trade and feed notices) is built, the total
// counts the unread instant messages alone.
// Free functions; main-loop thread only.
#pragma once

namespace qzv {

class Application;

// The unread messages of every instant-messaging conversation; 0 without an
// ImClient or while signed out.
int unreadMessageTotal(Application& app);

// Reads the total and posts "changeMesageNumber" with {"num": total}.
void postUnreadMessageTotal(Application& app);

}  // namespace qzv
