// Pushes a board the claim screens open on the stack of `from`, animated;
// nothing when `from` is on no stack.
//
// Free function; main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"
#include "platform/ui/board/BoardStack.h"

#include <memory>

namespace qzv {

inline void pushOn(Board& from, std::shared_ptr<ViewController> board) {
  if (BoardStack* own = from.stack()) own->push(std::move(board), true);
}

}  // namespace qzv
