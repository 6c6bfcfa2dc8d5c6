/*
 * Puts the shared page look on a board, then adds the step label as its right bar button, black
 * and untouchable unless asked otherwise.
 */
#include "accounts/StepNavigation.h"

#include "common/PageLook.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/view/View.h"

namespace qzv {

void StepNavigation::apply(Board& board, std::string title, std::string step, bool labelTouchable) {
  PageLook::apply(board, std::move(title));
  BarButton label = BarButton::text(std::move(step), Color::black());
  label.touchable = labelTouchable;
  board.showBarButton(BarSide::right, std::move(label));
}

}  // namespace qzv
