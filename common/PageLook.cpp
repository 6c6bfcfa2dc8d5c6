/*
 * Gives a board the shared page look: a light grey background, its title, and a navigation bar
 * with a left picture button.
 */
#include "common/PageLook.h"

#include "platform/ui/board/Board.h"
#include "platform/ui/view/View.h"

namespace qzv {

void PageLook::apply(Board& board, std::string title) {
  board.view()->setBackgroundColor(Color::rgb(243, 243, 242));
  board.setTitle(std::move(title));
  board.showNavigationBar();
  board.showBarButton(BarSide::left, BarButton::picture("backleft2.png"));
}

}  // namespace qzv
