// One buddy entry of the signed-in member's buddy list. Plain value, any thread.
#pragma once

#include "platform/im/ImIds.h"

namespace qzv {

enum class ImFollowState {
  none = 0,    // no link either way: a request still pending, refused, or removed
  linked = 1,  // the two are buddies
};

struct ImBuddy {
  ImUserName username;
  ImFollowState followState = ImFollowState::none;
  // A friend request of the signed-in member awaits this account's answer.
  bool isPendingApproval = false;
};

}  // namespace qzv
