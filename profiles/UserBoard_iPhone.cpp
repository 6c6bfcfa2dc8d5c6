#include "profiles/UserBoard_iPhone.h"

#include "common/BoardOpening.h"
#include "common/OpenSettings.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/board/RootBoard.h"

namespace qzv {

UserBoard_iPhone::UserBoard_iPhone(Application& app) : Board(app) {
  declareClass("UserBoard_iPhone");
  handle("UserBoard_iPhone", "setup", [this](ViewSignal&) {
    if (BoardStack* own = stack()) own->push(openBoard(this->app(), OpenSettings{}));
  });
}

void UserBoard_iPhone::createViews() {
  setTitle("我");
  showNavigationBar();
}

void UserBoard_iPhone::willAppear() {
  if (RootBoard* root = RootBoard::of(app())) root->showTabbar();
}

}  // namespace qzv
