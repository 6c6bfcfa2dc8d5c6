/*
 * Each setter stores its value before calling changed(), so the listener reads the new state;
 * setting an equal value notifies it too.
 */
#include "platform/ui/board/NavigationItem.h"

namespace qzv {

void NavigationItem::setTitle(std::string title) {
  title_ = std::move(title);
  changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
  titleView_ = std::move(view);
  changed();
}

void NavigationItem::setButton(BarSide side, std::optional<BarButton> button) {
  (side == BarSide::left ? left_ : right_) = std::move(button);
  changed();
}

void NavigationItem::setBarHidden(bool hidden) {
  barHidden_ = hidden;
  changed();
}

}  // namespace qzv
