/*
 * The base layout runs first, so frames set by the hook win.
 */
#include "platform/ui/board/ContainerView.h"

namespace qzv {

ContainerView::ContainerView() { declareClass("ContainerView"); }

void ContainerView::layoutSubviews() {
  View::layoutSubviews();
  if (hook_) hook_(*this);
}

}  // namespace qzv
