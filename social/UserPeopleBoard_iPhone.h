// The people tab, first board of the root board's route "people". Until the
// contacts screens are built it shows its title and does what the shell
// relies on: it shows the tab bar as it comes on screen and, while the
// shared friends list is not loaded (the people tab signal and the sign-out
// clear it), shows the loading tip and reloads the list's first page.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

namespace qzv {

class PeopleModel;

class UserPeopleBoard_iPhone : public Board {
 public:
  static constexpr int pageSize = 20;

  explicit UserPeopleBoard_iPhone(Application& app);

 protected:
  void createViews() override;
  void willAppear() override;

 private:
  PeopleModel* people_ = nullptr;
};

}  // namespace qzv
