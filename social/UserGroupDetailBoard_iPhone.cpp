#include "social/UserGroupDetailBoard_iPhone.h"

#include "platform/ui/board/BoardStack.h"
#include "shell/AppBoard_iPhone.h"

namespace qzv {

UserGroupDetailBoard_iPhone::UserGroupDetailBoard_iPhone(Application& app) : Board(app) {
  declareClass("UserGroupDetailBoard_iPhone");
  handle("CREATE_VIEWS", [this](ViewSignal&) { createViews(); });
  handle("WILL_APPEAR", [this](ViewSignal&) { AppBoard_iPhone::sharedInstance(this->app()).hideTabbar(); });
  handle("LEFT_TOUCHED", [this](ViewSignal&) {
    if (BoardStack* own = stack()) own->pop();
  });
}

void UserGroupDetailBoard_iPhone::createViews() {
  view()->setBackgroundColor(Color::rgb(243, 243, 242));
  setTitle(textAt(groupDetail_, "group_name"));
  showNavigationBar();
  showBarButton(BarSide::left, BarButton::picture("backleft2.png"));
  query("#title").text(textAt(groupDetail_, "group_name"));
}

}  // namespace qzv
