/*
 * Declares its class and hides the tab bar when constructed, then sets title and notice once views
 * are created.
 */
#include "tests/support/ui/PendingPageBoard.h"

#include "common/PageLook.h"

namespace qzv::test {

PendingPageBoard::PendingPageBoard(Application& app, std::string title) : Board(app), title_(std::move(title)) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
}

void PendingPageBoard::createViews() {
  PageLook::apply(*this, title_);
  query("#notice").text(std::string(notice));
}

}  // namespace qzv::test
