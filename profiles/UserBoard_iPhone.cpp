#include "profiles/UserBoard_iPhone.h"

#include "common/BoardOpening.h"
#include "common/OpenSettings.h"
#include "platform/ui/board/BoardStack.h"

namespace qzv {

UserBoard_iPhone::UserBoard_iPhone(Application& app) : Board(app) {
  declareClass("UserBoard_iPhone");
  setTabbar(Tabbar::shown);
  handle("UserBoard_iPhone", "setup", [this](ViewSignal&) {
    if (BoardStack* own = stack()) own->push(openBoard(this->app(), OpenSettings{}));
  });
}

void UserBoard_iPhone::createViews() {
  setTitle("我");
  showNavigationBar();
}

}  // namespace qzv
