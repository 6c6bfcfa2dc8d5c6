#include "platform/ui/keyboard/KeyboardView.h"

namespace qzv {

KeyboardView::KeyboardView() {
  declareClass("KeyboardView");
  setId("keyboard");
  setBackgroundColor(Color::rgb(210, 213, 219));
}

View* KeyboardView::hitTest(Point local) {
  View* hit = View::hitTest(local);
  return hit == this ? nullptr : hit;
}

}  // namespace qzv
