// The page that stands for a screen not built yet: its title in the
// navigation bar and in the middle of the page, the tab bar hidden, and a
// back button that pops it.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <string>

namespace qzv {

class MarketPendingBoard : public Board {
 public:
  MarketPendingBoard(Application& app, std::string title);

 protected:
  void createViews() override;

 private:
  std::string title_;
};

}  // namespace qzv
