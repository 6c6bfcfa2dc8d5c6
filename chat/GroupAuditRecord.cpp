/*
 * Reads single fields out of an application's JSON and builds the decided copy that takes its
 * place in the list. The readers return values of their own and fall back to null, 0 or empty text
 * when a field is absent. decided works on a copy and takes its wording from decisionName, so the
 * record passed in stays as it was.
 */
#include "chat/GroupAuditRecord.h"

#include <cctype>

namespace qzv {

namespace {

Json memberOrNull(const Json& record, std::string_view key) {
  const Json* value = member(record, key);
  return value ? *value : Json();
}

}  // namespace

Json GroupAuditRecord::auditId(const Json& record) { return memberOrNull(record, "audit_id"); }

long long GroupAuditRecord::statusId(const Json& record) {
  const Json* status = member(record, "audit_status");
  return status ? intAt(*status, "status_id").value_or(0) : 0;
}

std::string GroupAuditRecord::statusName(const Json& record) {
  const Json* status = member(record, "audit_status");
  return status ? textAt(*status, "status_name") : std::string();
}

Json GroupAuditRecord::applyUser(const Json& record) { return memberOrNull(record, "apply_user"); }

Json GroupAuditRecord::userGroup(const Json& record) { return memberOrNull(record, "user_group"); }

std::string GroupAuditRecord::groupName(const Json& record) { return textAt(userGroup(record), "group_name"); }

std::string GroupAuditRecord::shortDate(const Json& record) {
  // "yyyy-MM-dd HH:mm:ss": the month and day stand at 5..9.
  const std::string date = textAt(record, "apply_date");
  // True when `count` characters from `from` are digits; a position past the end gives false
  // before it is read.
  auto digits = [&date](std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i)
      if (i >= date.size() || !std::isdigit(static_cast<unsigned char>(date[i]))) return false;
    return true;
  };
  // The length is tested before date[4] and date[7] are read.
  if (!digits(0, 4) || date.size() < 10 || date[4] != '-' || !digits(5, 2) || date[7] != '-' || !digits(8, 2))
    return std::string();
  // "2015-03-09 18:20:00" gives "03-09".
  return date.substr(5, 5);
}

std::string GroupAuditRecord::decisionName(std::string_view sid) {
  if (sid == "2") return "允许入群";
  if (sid == "3") return "拒绝入群";
  if (sid == "4") return "忽略";
  return std::string();
}

Json GroupAuditRecord::decided(const Json& record, std::string_view sid) {
  Json copy = record;
  Json status = memberOrNull(record, "audit_status");
  // A missing or malformed status becomes an empty object, so the two keys below can be set.
  if (!status.is_object()) status = Json::object();
  status["status_id"] = std::string(sid);
  status["status_name"] = decisionName(sid);
  copy["audit_status"] = std::move(status);
  return copy;
}

}  // namespace qzv
