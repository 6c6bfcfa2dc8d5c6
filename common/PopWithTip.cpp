/*
 * Works out which board a pop will uncover, pops, and then shows the tip over that board.
 */
#include "common/PopWithTip.h"

#include "platform/core/Application.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

namespace {

void leaveShowing(Board& board, ViewController* revealed, std::string tip, bool toFirst) {
  auto& tips = board.app().shared<ToastCenter>();
  BoardStack* stack = board.stack();
  // With no stack or no other board to reveal, nothing is popped and the tip appears over the
  // board itself; popToFirst() on the first board ends here.
  if (!stack || !revealed || revealed == &board) return tips.showMessage(board, std::move(tip));
  if (toFirst)
    stack->popToFirst(true);
  else
    stack->pop(true);
  tips.showMessage(*revealed, std::move(tip));
}

}  // namespace

void PopWithTip::pop(Board& board, std::string tip) {
  BoardStack* stack = board.stack();
  ViewController* beneath = nullptr;
  if (stack) {
    const auto& boards = stack->children();
    // In a stack of three, the board beneath the top is at index 1. A board that is not on top
    // leaves null and so is not popped.
    if (boards.size() >= 2 && boards.back().get() == &board) beneath = boards[boards.size() - 2].get();
  }
  leaveShowing(board, beneath, std::move(tip), false);
}

void PopWithTip::popToFirst(Board& board, std::string tip) {
  BoardStack* stack = board.stack();
  leaveShowing(board, stack ? stack->first() : nullptr, std::move(tip), true);
}

}  // namespace qzv
