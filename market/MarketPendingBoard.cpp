#include "market/MarketPendingBoard.h"

#include "platform/ui/board/BoardStack.h"
#include "platform/ui/board/NavigationItem.h"
#include "shell/AppBoard_iPhone.h"

namespace qzv {

MarketPendingBoard::MarketPendingBoard(Application& app, std::string title) : Board(app), title_(std::move(title)) {
  declareClass("MarketPendingBoard");
  handle(std::string(CREATE_VIEWS), [this](ViewSignal&) { createViews(); });
  handle(std::string(WILL_APPEAR), [this](ViewSignal&) { AppBoard_iPhone::sharedInstance(this->app()).hideTabbar(); });
  handle(std::string(LEFT_TOUCHED), [this](ViewSignal&) { stack()->pop(true); });
}

void MarketPendingBoard::createViews() {
  setTitle(title_);
  showNavigationBar();
  showBarButton(BarSide::left, BarButton::picture("backleft2.png"));
  query("#title").text(title_);
}

}  // namespace qzv
