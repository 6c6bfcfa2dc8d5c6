// The feed-notice list of the message centre. Until the feed screens are
// built it is a titled page: the title "动态消息", a back button that pops
// it, the tab bar hidden while it shows.
//
// Made anew for each opening and pushed on the messages tab's stack.
// Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

namespace qzv {

class ActivityMessageBoard_iPhone : public Board {
 public:
  explicit ActivityMessageBoard_iPhone(Application& app);

 protected:
  void createViews() override;
};

}  // namespace qzv
