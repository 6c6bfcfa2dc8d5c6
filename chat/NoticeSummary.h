// One category of the message-centre summary: {"unread_num", "read_num",
// "detail"}, the counts as numbers or decimal text. The readers the tab
// boards and the summary rows use.
// Stateless; any thread.
#pragma once

#include "platform/core/Json.h"

#include <string>

namespace qzv {

class NoticeSummary {
 public:
  // "unread_num" as an integer; 0 when absent or unreadable.
  static long long unreadNum(const Json& summary);
  static long long readNum(const Json& summary);
  // "detail", "" when there is none.
  static std::string detail(const Json& summary);
  // A summary that is a dictionary with read or unread notices.
  static bool isPresent(const Json& summary);
};

}  // namespace qzv
