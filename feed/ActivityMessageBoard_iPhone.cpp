#include "feed/ActivityMessageBoard_iPhone.h"

#include "platform/ui/board/BoardStack.h"
#include "shell/AppBoard_iPhone.h"

namespace qzv {

ActivityMessageBoard_iPhone::ActivityMessageBoard_iPhone(Application& app) : Board(app) {
  declareClass("ActivityMessageBoard_iPhone");
  handle("CREATE_VIEWS", [this](ViewSignal&) { createViews(); });
  handle("WILL_APPEAR", [this](ViewSignal&) { AppBoard_iPhone::sharedInstance(this->app()).hideTabbar(); });
  handle("LEFT_TOUCHED", [this](ViewSignal&) {
    if (BoardStack* own = stack()) own->pop();
  });
}

void ActivityMessageBoard_iPhone::createViews() {
  view()->setBackgroundColor(Color::rgb(243, 243, 242));
  setTitle("动态消息");
  showNavigationBar();
  showBarButton(BarSide::left, BarButton::picture("backleft2.png"));
}

}  // namespace qzv
