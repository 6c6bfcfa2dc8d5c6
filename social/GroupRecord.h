// A member group as the server sends it ("userGroup", an item of
// "userGroupArray", or a "user_group" summary), read by key. The record is
// never changed; numbers may come as numbers or decimal text. The fee is
// exact money: a group is paid when its fee is above 0 (a missing or
// non-numeric fee is free).
//
// A view over a JSON value that must outlive it. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/core/Money.h"

#include <optional>
#include <string>
#include <string_view>

namespace qzv {

// The viewer's role in a group, or a member section's role.
enum class GroupRole { owner = 1, admin = 2, member = 3, none = 4 };

class GroupRecord {
 public:
  // The status_id of a group the client offers neither settings nor joining for.
  static constexpr long long closedStatus = 4;

  explicit GroupRecord(const Json& record) : record_(record) {}

  const Json& json() const { return record_; }
  // False for JSON null (no group has the asked number) or a non-object.
  bool exists() const { return record_.is_object(); }

  // "group_id" as text ("" when absent).
  std::string id() const { return textAt(record_, "group_id"); }
  std::string name() const { return textAt(record_, "group_name"); }
  std::string hxId() const { return textAt(record_, "hx_group_id"); }
  // The joining fee; zero when missing, not a number or not above 0.
  Money fee() const;
  bool isPaid() const { return fee() > Money(); }
  // "group_app" 1: joining a free group needs the owner's approval.
  bool needsApproval() const { return intAt(record_, "group_app") == 1; }
  // The viewer's role; nullopt when absent or not 1 to 4.
  std::optional<GroupRole> role() const;
  // The owner's "user_id" equals `memberId`, compared as text.
  bool isOwnedBy(std::string_view memberId) const;
  // "group_show" 1 or more: the viewer's message switch is on.
  bool messageSwitchOn() const { return intAt(record_, "group_show").value_or(0) >= 1; }
  // "group_status"."status_id" is 4.
  bool isClosed() const;
  // "group_imgs" and "group_members" (empty lists when absent).
  Json photos() const;
  Json members() const;

 private:
  const Json& record_;
};

// A role from a number or its text; nullopt when not 1 to 4.
std::optional<GroupRole> groupRoleFrom(const Json& value);

}  // namespace qzv
