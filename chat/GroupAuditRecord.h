// One application to join a member group (an item of "groupAuditArray"):
// "audit_id", "audit_status" {"status_id" 1 pending, 2 allowed, 3 refused,
// 4 ignored; "status_name"}, "audit_read", "apply_user" (the applicant's
// member summary), "user_group" (the group's summary), "apply_date"
// ("yyyy-MM-dd HH:mm:ss"). The readers of the audit list and its rows.
// Stateless; any thread.
#pragma once

#include "platform/core/Json.h"

#include <string>
#include <string_view>

namespace qzv {

class GroupAuditRecord {
 public:
  static constexpr long long pending = 1;

  // "audit_id" as it came (number or text); null when absent.
  static Json auditId(const Json& record);
  // "status_id" of "audit_status"; 0 when unreadable.
  static long long statusId(const Json& record);
  static std::string statusName(const Json& record);
  static bool isPending(const Json& record) { return statusId(record) == pending; }
  // "apply_user" and "user_group"; null when absent.
  static Json applyUser(const Json& record);
  static Json userGroup(const Json& record);
  static std::string groupName(const Json& record);
  // "apply_date" shown as "MM-dd"; "" when it is no such date.
  static std::string shortDate(const Json& record);

  // The text shown for a decision: "允许入群" ("2"), "拒绝入群" ("3"),
  // "忽略" ("4"); "" for anything else.
  static std::string decisionName(std::string_view sid);
  // A copy of `record` decided as `sid`: "status_id" sid, "status_name" its name.
  static Json decided(const Json& record, std::string_view sid);
};

}  // namespace qzv
