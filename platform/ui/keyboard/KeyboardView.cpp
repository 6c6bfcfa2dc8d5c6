/*
 * Draws the keyboard's area with a hairline along its top and answers hit tests only for its
 * subviews.
 */
#include "platform/ui/keyboard/KeyboardView.h"

namespace qzv {

KeyboardView::KeyboardView() {
  declareClass("KeyboardView");
  setId("keyboard");
  setBackgroundColor(Color::rgb(210, 213, 219));
  edge_ = View::make<View>();
  edge_->setBackgroundColor(Color::rgb(178, 181, 188));
  edge_->setUserInteractionEnabled(false);
  addSubview(edge_);
}

void KeyboardView::layoutSubviews() {
  View::layoutSubviews();
  // Over whatever the input view draws at the top.
  edge_->setFrame({0, 0, frame().width, 0.5});
  // Subviews added since the last layout would otherwise lie over the line.
  bringSubviewToFront(*edge_);
}

View* KeyboardView::hitTest(Point local) {
  View* hit = View::hitTest(local);
  return hit == this ? nullptr : hit;
}

}  // namespace qzv
