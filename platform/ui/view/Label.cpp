/*
 * Sizes a label from its text and style through a TextMetrics.
 */
#include "platform/ui/view/Label.h"

#include <cmath>

namespace qzv {

Label::Label() {
  declareClass("Label");
  setUserInteractionEnabled(false);
}

void Label::setText(std::string text) {
  spans_.clear();
  View::setText(std::move(text));
}

Size Label::sizeThatFits(const TextMetrics& metrics, Points maxWidth) const {
  TextSize size = metrics.sizeOf(text(), style().font, maxWidth, style().lineBreak, lineSpacing_);
  return {std::ceil(size.width), std::ceil(size.height)};
}

void Label::sizeToFit(const TextMetrics& metrics) {
  // A bound of 0 means unbounded: a one-line label 50 wide may grow past 50, a multi-line one
  // wraps there.
  Points bound = style().numberOfLines == 1 ? 0 : frame().width;
  Size size = sizeThatFits(metrics, bound);
  setFrame({frame().x, frame().y, size.width, size.height});
}

}  // namespace qzv
