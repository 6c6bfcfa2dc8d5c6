// How the market's boards open a screen through its opening contract: the
// board the owner makes for `request`, pushed animated on the caller's
// stack (nothing when the caller is on none).
//
// Free function template; main-loop thread only.
#pragma once

#include "common/BoardOpening.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/board/BoardStack.h"

namespace qzv {

template <class Request>
void pushOpened(Board& from, const Request& request) {
  if (BoardStack* stack = from.stack()) stack->push(openBoard(from.app(), request), true);
}

}  // namespace qzv
