/*
 * Reads a group's fields so that missing or wrongly typed values end in a plain fallback (an empty
 * list, zero, nullopt or false), which spares callers their own checks.
 */
#include "social/GroupRecord.h"

namespace qzv {

namespace {

Json listAt(const Json& record, std::string_view key) {
  const Json* list = member(record, key);
  return list && list->is_array() ? *list : Json::array();
}

}  // namespace

std::optional<GroupRole> groupRoleFrom(const Json& value) {
  // The range is checked before the cast, which would otherwise yield a GroupRole without a name.
  // 4 passes as GroupRole::none, which is distinct from nullopt.
  auto role = asInt(value);
  if (!role || *role < 1 || *role > 4) return std::nullopt;
  return static_cast<GroupRole>(*role);
}

Money GroupRecord::fee() const {
  const Json* price = member(record_, "group_price");
  auto fee = price ? Money::fromJson(*price) : std::nullopt;
  // A negative fee also becomes zero, so -5 reads as free.
  return fee && *fee > Money() ? *fee : Money();
}

std::optional<GroupRole> GroupRecord::role() const {
  const Json* role = member(record_, "group_role");
  return role ? groupRoleFrom(*role) : std::nullopt;
}

bool GroupRecord::isOwnedBy(std::string_view memberId) const {
  const Json* owner = member(record_, "user");
  // An empty id never matches, even if the record's own "user_id" is empty text.
  if (!owner || memberId.empty()) return false;
  const Json* id = member(*owner, "user_id");
  return id && !id->is_null() && asText(*id) == memberId;
}

bool GroupRecord::isClosed() const {
  const Json* status = member(record_, "group_status");
  return status && intAt(*status, "status_id") == closedStatus;
}

Json GroupRecord::photos() const { return listAt(record_, "group_imgs"); }
Json GroupRecord::members() const { return listAt(record_, "group_members"); }

}  // namespace qzv
