// The market tab, first board of the root board's route "main". Until the
// product screens are built it shows its title and does what the shell
// relies on: it shows the tab bar as it comes on screen (unless the plain
// setting "showTab" holds it back), opens the sign-in route while nobody is
// signed in (unless the ImClient's automatic sign-in is on, whose outcome
// then decides), reads the unread total (after it appears and when the push
// notices ask for it) and posts it for the tab bar's badge, and reports the
// page and the "clickMarket" event to the usage analytics.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

namespace qzv {

class MarketBoard_iPhone : public Board {
 public:
  explicit MarketBoard_iPhone(Application& app);

 protected:
  void createViews() override;
  void unload() override;

 private:
  void willAppear() override;
  void didAppear() override;
  void willDisappear() override;
};

}  // namespace qzv
