#include "profiles/UserBoard_iPhone.h"

#include "common/BoardOpening.h"
#include "common/OpenSettings.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/board/RootBoard.h"

namespace qzv {

UserBoard_iPhone::UserBoard_iPhone(Application& app) : Board(app) {
  declareClass("UserBoard_iPhone");
  handle("CREATE_VIEWS", [this](ViewSignal&) {
    setTitle("我");
    showNavigationBar();
  });
  handle("WILL_APPEAR", [this](ViewSignal&) {
    if (RootBoard* root = RootBoard::of(this->app())) root->showTabbar();
  });
  handle("UserBoard_iPhone", "setup", [this](ViewSignal&) {
    if (BoardStack* own = stack()) own->push(openBoard(this->app(), OpenSettings{}));
  });
}

}  // namespace qzv
