// The trade-notice list of the message centre. Until the orders screens
// are built it is a titled page: the title "交易消息", a back button that
// pops it, the tab bar hidden while it shows.
//
// Made anew for each opening and pushed on the messages tab's stack.
// Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

namespace qzv {

class PayMessageBoard_iPhone : public Board {
 public:
  explicit PayMessageBoard_iPhone(Application& app);

 protected:
  void createViews() override;
};

}  // namespace qzv
