// The groups ("find") tab, first board of the root board's route "find".
// Until the discover screens are built it shows its title and the scan
// entry, which presents a new QR scanner; it shows the tab bar as it comes
// on screen and shows the text the scanner posts with "erweima".
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

namespace qzv {

class UserGroupBoard_iPhone : public Board {
 public:
  explicit UserGroupBoard_iPhone(Application& app);

 protected:
  void createViews() override;
  void willAppear() override;
  void unload() override;

 private:
  std::string scanned_;
};

}  // namespace qzv
