// The gift picker's member list of a group: the member list with no viewer
// role, so no manage mode in the bar, a manage button on every row and
// both choices on every sheet (the server decides what a viewer may do);
// an accepted change fetches again without clearing the shared
// FindModel's loaded flag.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "social/GroupMemberBoard_iPhone.h"

namespace qzv {

class ChatGroupBoard_iPhone : public GroupMemberBoard_iPhone {
 public:
  static constexpr std::string_view declaredClass = "ChatGroupBoard_iPhone";
  ChatGroupBoard_iPhone(Application& app, std::string gid);
};

}  // namespace qzv
