#include "social/UserGroupDetailBoard_iPhone.h"

#include "common/PageLook.h"

namespace qzv {

UserGroupDetailBoard_iPhone::UserGroupDetailBoard_iPhone(Application& app) : Board(app) {
  declareClass("UserGroupDetailBoard_iPhone");
  setTabbar(Tabbar::hidden);
}

void UserGroupDetailBoard_iPhone::createViews() {
  PageLook::apply(*this, textAt(groupDetail_, "group_name"));
  query("#title").text(textAt(groupDetail_, "group_name"));
}

}  // namespace qzv
