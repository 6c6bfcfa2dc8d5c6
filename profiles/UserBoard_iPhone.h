// The "me" tab, first board of the root board's route "user". Until the
// profile screens are built it shows its title and a settings entry, which
// pushes a new settings page; it shows the tab bar as it comes on screen.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

namespace qzv {

class UserBoard_iPhone : public Board {
 public:
  explicit UserBoard_iPhone(Application& app);
 protected:
  void createViews() override;
};

}  // namespace qzv
