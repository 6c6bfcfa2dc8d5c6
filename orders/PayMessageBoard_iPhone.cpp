#include "orders/PayMessageBoard_iPhone.h"

#include "platform/ui/board/BoardStack.h"
#include "shell/AppBoard_iPhone.h"

namespace qzv {

PayMessageBoard_iPhone::PayMessageBoard_iPhone(Application& app) : Board(app) {
  declareClass("PayMessageBoard_iPhone");
  handle("CREATE_VIEWS", [this](ViewSignal&) { createViews(); });
  handle("WILL_APPEAR", [this](ViewSignal&) { AppBoard_iPhone::sharedInstance(this->app()).hideTabbar(); });
  handle("LEFT_TOUCHED", [this](ViewSignal&) {
    if (BoardStack* own = stack()) own->pop();
  });
}

void PayMessageBoard_iPhone::createViews() {
  view()->setBackgroundColor(Color::rgb(243, 243, 242));
  setTitle("交易消息");
  showNavigationBar();
  showBarButton(BarSide::left, BarButton::picture("backleft2.png"));
}

}  // namespace qzv
