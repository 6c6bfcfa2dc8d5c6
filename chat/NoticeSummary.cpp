#include "chat/NoticeSummary.h"

namespace qzv {

long long NoticeSummary::unreadNum(const Json& summary) { return intAt(summary, "unread_num").value_or(0); }

long long NoticeSummary::readNum(const Json& summary) { return intAt(summary, "read_num").value_or(0); }

std::string NoticeSummary::detail(const Json& summary) { return textAt(summary, "detail"); }

bool NoticeSummary::isPresent(const Json& summary) {
  return summary.is_object() && (readNum(summary) >= 1 || unreadNum(summary) >= 1);
}

}  // namespace qzv
