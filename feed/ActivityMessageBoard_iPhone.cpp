#include "feed/ActivityMessageBoard_iPhone.h"

#include "common/PageLook.h"

namespace qzv {

ActivityMessageBoard_iPhone::ActivityMessageBoard_iPhone(Application& app) : Board(app) {
  declareClass("ActivityMessageBoard_iPhone");
  setTabbar(Tabbar::hidden);
}

void ActivityMessageBoard_iPhone::createViews() { PageLook::apply(*this, "动态消息"); }

}  // namespace qzv
