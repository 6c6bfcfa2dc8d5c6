/*
 * Shifts a whole board view by changing only the top of its frame; lifting works out the new top,
 * lowering sets it to 0.
 */
#include "orders/KeyboardLift.h"

#include "platform/ui/animation/Animator.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/view/View.h"

#include <cmath>

namespace qzv {

namespace {

void moveTo(Board& board, Points top, bool animated) {
  auto view = board.view();
  Rect frame = view->frame();
  frame.y = top;
  if (!animated) return view->setFrame(frame);
  board.app().shared<Animator>().run(Animation({.duration = seconds(0.3)}).frame(view, frame));
}

}  // namespace

void KeyboardLift::lift(Board& board, const View& field, Points margin, Points reserve) {
  // Subtracting the view's own top cancels an earlier lift. Field top 500, view top 0, margin 32,
  // height 568, reserve 256: 500 + 32 - 312 = 220. Once lifted, 280 + 220 + 32 - 312 is 220 again.
  const Points overlap = std::trunc(field.frameInWindow().y - board.view()->frame().y + margin -
                                    (board.view()->bounds().height - reserve));
  if (overlap >= 1) moveTo(board, -overlap, true);
}

void KeyboardLift::lower(Board& board, bool animated) { moveTo(board, 0, animated); }

}  // namespace qzv
