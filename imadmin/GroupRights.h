// What the signed-in member may do with an instant-messaging group: the
// owner is the member whose name equals the group's owner; every other
// occupant adds occupants only in a group of style privateMemberCanInvite
// and removes, bans, destroys and sees the ban list never. Plain values;
// any thread.
#pragma once

#include "platform/im/ImGroup.h"

#include <string>

namespace qzv {

class Application;

struct GroupRights {
  bool owner = false;
  bool addOccupants = false;
  bool removeOrBan = false;
  bool destroy = false;  // else leave
  bool banList = false;

  static GroupRights of(const ImGroup& group, const std::string& signedInName);
  // The client's signed-in name, "" when signed out or without a client.
  static std::string signedInName(Application& app);
  static bool isOwner(Application& app, const ImGroup& group);
};

}  // namespace qzv
