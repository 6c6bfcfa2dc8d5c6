// The screen the client opens on until the application shell's root board
// takes its place: the client's name, a nickname field and a button that
// greets whoever typed their name. Template: WelcomeBoard_iPhone.xml.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

namespace qzv {

class WelcomeBoard : public Board {
 public:
  explicit WelcomeBoard(Application& app);

 private:
  void start(ViewSignal& signal);
};

}  // namespace qzv
