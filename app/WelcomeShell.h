// The application object of the qzv program until the client's own
// delegate (the shell subsystem) replaces it: its load shows the welcome
// board in a navigation stack as the window's root.
//
// Owned by main. Main-loop thread only.
#pragma once

#include "platform/ui/window/AppShell.h"

namespace qzv {

class WelcomeShell final : public AppShell {
 public:
  using AppShell::AppShell;

 protected:
  void load() override;
};

}  // namespace qzv
