// The messages tab, first board of the root board's route "message". Until
// the message centre is built it shows its title and does what the shell
// relies on: it shows the tab bar as it comes on screen and reads the
// unread total (as it appears and on "messageNotificationchangeNumber"),
// posting it for the tab bar's badge.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

namespace qzv {

class MessageBoard_iPhone : public Board {
 public:
  explicit MessageBoard_iPhone(Application& app);

 protected:
  void createViews() override;
  void willAppear() override;
  void unload() override;
};

}  // namespace qzv
