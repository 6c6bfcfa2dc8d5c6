#include "chat/MessageSummary.h"

#include "common/ShellNotifications.h"
#include "platform/core/Application.h"
#include "platform/im/ImClient.h"

namespace qzv {

int unreadMessageTotal(Application& app) {
  ImClient* im = app.find<ImClient>();
  if (!im) return 0;
  std::size_t total = 0;
  for (const ImConversation& conversation : im->conversations()) total += conversation.unreadCount;
  return static_cast<int>(total);
}

void postUnreadMessageTotal(Application& app) {
  app.notifications().post(ShellNotifications::changeMessageNumber, {}, Json{{"num", unreadMessageTotal(app)}});
}

long long unreadNoticeTotal(const Json& summary) {
  long long total = 0;
  for (const char* kind : {"group_msg", "trade_msg", "dynamic_msg"})
    if (const Json* notices = member(summary, kind)) total += intAt(*notices, "unread_num").value_or(0);
  return total;
}

void postUnreadTotal(Application& app, const Json& summary) {
  app.notifications().post(ShellNotifications::changeMessageNumber, {},
                           Json{{"num", unreadNoticeTotal(summary) + unreadMessageTotal(app)}});
}

}  // namespace qzv
