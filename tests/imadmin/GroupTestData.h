// Groups for the group-screen tests.
#pragma once

#include "platform/im/ImGroup.h"

#include <string>
#include <vector>

namespace qzv::test {

// A group of `style` owned by `owner` with `occupants` (the owner first) and
// room for 200.
inline ImGroup testGroup(const std::string& id, const std::string& owner, std::vector<std::string> occupants,
                         ImGroupStyle style = ImGroupStyle::privateOnlyOwnerInvite) {
  ImGroup group;
  group.groupId = ImGroupId(id);
  group.subject = "群" + id;
  group.owner = ImUserName(owner);
  group.occupants.push_back(ImUserName(owner));
  for (const auto& name : occupants) group.occupants.push_back(ImUserName(name));
  group.style = style;
  group.isPublic = isPublicStyle(style);
  group.maxUsers = 200;
  group.occupantsCount = static_cast<int>(group.occupants.size());
  return group;
}

}  // namespace qzv::test
