#include "orders/PayMessageBoard_iPhone.h"

#include "common/PageLook.h"

namespace qzv {

PayMessageBoard_iPhone::PayMessageBoard_iPhone(Application& app) : Board(app) {
  declareClass("PayMessageBoard_iPhone");
  setTabbar(Tabbar::hidden);
}

void PayMessageBoard_iPhone::createViews() { PageLook::apply(*this, "交易消息"); }

}  // namespace qzv
