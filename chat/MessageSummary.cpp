#include "chat/MessageSummary.h"

#include "chat/NoticeSummary.h"
#include "platform/core/Application.h"
#include "platform/im/ImClient.h"
#include "common/ShellNotifications.h"

namespace qzv {

Json MessageSummaryRecord::category(const Json& msgInfo, std::string_view key) {
  const Json* summary = member(msgInfo, key);
  return summary ? *summary : Json();
}

long long unreadTotal(const Json& groupMsg, const Json& tradeMsg, const Json& dynamicMsg,
                      const std::vector<ImConversation>& conversations) {
  long long total = NoticeSummary::unreadNum(groupMsg) + NoticeSummary::unreadNum(tradeMsg) +
                    NoticeSummary::unreadNum(dynamicMsg);
  for (const ImConversation& conversation : conversations) total += static_cast<long long>(conversation.unreadCount);
  return total;
}

int unreadMessageTotal(Application& app) {
  ImClient* im = app.find<ImClient>();
  if (!im) return 0;
  return static_cast<int>(unreadTotal(Json(), Json(), Json(), im->conversations()));
}

void postUnreadTotal(Application& app, long long total, std::any poster) {
  app.notifications().post(ShellNotifications::changeMessageNumber, std::move(poster), Json{{"num", total}});
}

void postUnreadMessageTotal(Application& app) { postUnreadTotal(app, unreadMessageTotal(app)); }

}  // namespace qzv
