#include "accounts/StepNavigation.h"

#include "platform/ui/board/Board.h"
#include "platform/ui/view/View.h"

namespace qzv {

void StepNavigation::applyPage(Board& board, std::string title) {
  board.view()->setBackgroundColor(Color::rgb(243, 243, 242));
  board.setTitle(std::move(title));
  board.showNavigationBar();
  board.showBarButton(BarSide::left, BarButton::picture("backleft2.png"));
}

void StepNavigation::apply(Board& board, std::string title, std::string step, bool labelTouchable) {
  applyPage(board, std::move(title));
  BarButton label = BarButton::text(std::move(step), Color::black());
  label.touchable = labelTouchable;
  board.showBarButton(BarSide::right, std::move(label));
}

}  // namespace qzv
