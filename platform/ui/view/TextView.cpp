/*
 * Keeps the scroll offset in step with the text and the view's size. Changes of either lead to
 * keepCaretInView, which takes the offset from maximumContentOffset, and that in turn measures the
 * displayed text through metrics().
 */
#include "platform/ui/view/TextView.h"

#include "platform/core/Application.h"
#include "platform/ui/text/TextMetrics.h"
#include "platform/ui/tips/TextMeasure.h"
#include "platform/ui/window/Window.h"

#include <algorithm>

namespace qzv {

TextView::TextView() {
  declareClass("TextView");
  mutableStyle().numberOfLines = 0;
  mutableStyle().lineBreak = LineBreak::byWord;
}

// Going through insertText keeps the editable check and the change filter in force for line
// breaks.
void TextView::returnPressed() { insertText("\n"); }

void TextView::setText(std::string text) {
  TextInput::setText(std::move(text));
  keepCaretInView();
}

void TextView::sizeChanged() { keepCaretInView(); }

const TextMetrics* TextView::metrics() const {
  if (metrics_) return metrics_;
  if (Window* window = this->window()) return &TextMeasure::of(window->app());
  return nullptr;
}

Points TextView::textWidth() const { return std::max<Points>(0, frame().width - 2 * insetSide); }

Points TextView::contentHeight() const {
  const TextMetrics* measure = metrics();
  if (!measure) return 0;
  const ViewStyle& look = style();
  // The width is at least 1, so a view narrower than its side insets still measures with a
  // positive width.
  return measure->sizeOf(displayText(), look.font, std::max<Points>(1, textWidth()), look.lineBreak).height +
         insetTop + insetBottom;
}

// A text 100 high needs 116 with its insets, so a view 60 high can scroll by 56.
Points TextView::maximumContentOffset() const { return std::max<Points>(0, contentHeight() - frame().height); }

void TextView::setScrollEnabled(bool enabled) {
  scrollEnabled_ = enabled;
  if (enabled) keepCaretInView();
  else offset_ = 0;
}

void TextView::setContentOffset(Points offset) {
  if (scrollEnabled_) offset_ = std::clamp<Points>(offset, 0, maximumContentOffset());
}

// The caret stands after the end of the text, so keeping it in view shows the text's end.
void TextView::keepCaretInView() {
  if (scrollEnabled_) offset_ = maximumContentOffset();
}

}  // namespace qzv
