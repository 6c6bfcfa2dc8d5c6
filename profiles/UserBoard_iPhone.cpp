#include "profiles/UserBoard_iPhone.h"

#include "platform/ui/board/BoardStack.h"
#include "shell/AppBoard_iPhone.h"
#include "shell/SetupBoard_iPhone.h"

namespace qzv {

UserBoard_iPhone::UserBoard_iPhone(Application& app) : Board(app) {
  declareClass("UserBoard_iPhone");
  handle("CREATE_VIEWS", [this](ViewSignal&) {
    setTitle("我");
    showNavigationBar();
  });
  handle("WILL_APPEAR", [this](ViewSignal&) { AppBoard_iPhone::sharedInstance(this->app()).showTabbar(); });
  handle("UserBoard_iPhone", "setup", [this](ViewSignal&) {
    if (BoardStack* own = stack()) own->push(Board::make<SetupBoard_iPhone>(this->app()));
  });
}

}  // namespace qzv
