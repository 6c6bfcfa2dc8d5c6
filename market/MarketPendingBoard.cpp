/*
 * Keeps the title given at construction until the views are made, then uses it for both the
 * navigation bar and the "#title" element.
 */
#include "market/MarketPendingBoard.h"

#include "common/PageLook.h"

namespace qzv {

MarketPendingBoard::MarketPendingBoard(Application& app, std::string title) : Board(app), title_(std::move(title)) {
  declareClass("MarketPendingBoard");
  setTabbar(Tabbar::hidden);
}

void MarketPendingBoard::createViews() {
  PageLook::apply(*this, title_);
  query("#title").text(title_);
}

}  // namespace qzv
