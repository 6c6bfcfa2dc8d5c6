/*
 * Wraps a new welcome board in a new stack and makes that the window's root.
 */
#include "app/WelcomeShell.h"

#include "app/WelcomeBoard.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/window/Window.h"

namespace qzv {

void WelcomeShell::load() {
  window().setRootViewController(BoardStack::make(app(), Board::make<WelcomeBoard>(app())));
}

}  // namespace qzv
