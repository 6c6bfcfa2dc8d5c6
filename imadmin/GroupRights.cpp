/*
 * Derives a member's rights over a group by comparing names; an absent client or login gives the
 * name "", which never counts as owner.
 */
#include "imadmin/GroupRights.h"

#include "platform/core/Application.h"
#include "platform/im/ImClient.h"

namespace qzv {

GroupRights GroupRights::of(const ImGroup& group, const std::string& signedInName) {
  GroupRights rights;
  rights.owner = !signedInName.empty() && group.owner.text() == signedInName;
  // Sole right open to others: in a privateMemberCanInvite group a plain member gets addOccupants
  // true and the rest false.
  rights.addOccupants = rights.owner || group.style == ImGroupStyle::privateMemberCanInvite;
  rights.removeOrBan = rights.owner;
  rights.destroy = rights.owner;
  rights.banList = rights.owner;
  return rights;
}

std::string GroupRights::signedInName(Application& app) {
  ImClient* client = app.find<ImClient>();
  if (!client) return "";
  std::optional<ImLoginInfo> info = client->loginInfo();
  return info ? info->username.text() : "";
}

bool GroupRights::isOwner(Application& app, const ImGroup& group) { return of(group, signedInName(app)).owner; }

}  // namespace qzv
