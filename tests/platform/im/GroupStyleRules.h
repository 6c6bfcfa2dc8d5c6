// The group styles' rules as the groups tests check them, on either
// transport: whether a group is listed, and who besides the owner may join at
// once, apply, or add members.
#pragma once

#include "platform/im/ImGroup.h"

namespace qzv::test {

struct GroupStyleRule {
  ImGroupStyle style;
  bool isPublic;
  bool strangerJoins;
  bool strangerApplies;
  bool occupantAdds;
};

inline constexpr GroupStyleRule groupStyleRules[] = {
    {ImGroupStyle::privateOnlyOwnerInvite, false, false, false, false},
    {ImGroupStyle::privateMemberCanInvite, false, false, false, true},
    {ImGroupStyle::publicJoinNeedApproval, true, false, true, false},
    {ImGroupStyle::publicOpenJoin, true, true, false, false},
};

}  // namespace qzv::test
