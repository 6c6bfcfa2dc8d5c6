/*
 * Wraps an inner TextView and keeps its own height matched to the measured text. Typing, setText,
 * new line limits and size changes all end in fitHeight, which measures, announces a new height
 * and then takes it. The base view holds a second copy of the text, which both the typing path and
 * setText must keep equal to the inner one.
 */
#include "platform/ui/textview/GrowingTextView.h"

#include "platform/core/Application.h"
#include "platform/ui/tips/TextMeasure.h"
#include "platform/ui/view/TextView.h"

#include <algorithm>
#include <cmath>

namespace qzv {

GrowingTextView::GrowingTextView(Application& app) : app_(app) {
  declareClass("GrowingTextView");
  inner_ = View::make<TextView>();
  inner_->setId("growingText");
  inner_->mutableStyle().font = Font{"", 16, false};
  inner_->mutableStyle().numberOfLines = 0;
  inner_->mutableStyle().lineBreak = LineBreak::byChar;
  inner_->setTextMetrics(&TextMeasure::of(app_));
  inner_->setScrollEnabled(true);
  inner_->setChangeFilter([this](std::size_t, std::size_t, std::string_view typed) {
    // Only a lone line break asks shouldReturn_; longer input that contains line breaks is let
    // through.
    if (typed == "\n" && shouldReturn_) return shouldReturn_(*this);
    return true;
  });
  inner_->addAction(ControlEvent::editingChanged, [this] {
    // The base version is named explicitly because the override would write the text back into the
    // inner view.
    View::setText(inner_->text());
    fitHeight();
    if (didChange_) didChange_(*this);
  });
  addSubview(inner_);
}

void GrowingTextView::setMaxNumberOfLines(int lines) {
  maxLines_ = std::max(1, lines);
  // Keeps 1 <= minLines_ <= maxLines_, which the std::clamp calls rely on; lowering the maximum
  // pulls the minimum down with it.
  minLines_ = std::min(minLines_, maxLines_);
  fitHeight();
}

void GrowingTextView::setMinNumberOfLines(int lines) {
  minLines_ = std::clamp(lines, 1, maxLines_);
  fitHeight();
}

void GrowingTextView::setPlaceholder(std::string placeholder) { inner_->setPlaceholder(std::move(placeholder)); }

const std::string& GrowingTextView::placeholder() const { return inner_->placeholder(); }

void GrowingTextView::setText(std::string text) {
  inner_->setText(text);
  View::setText(std::move(text));
  fitHeight();
}

Points GrowingTextView::lineHeight() const {
  const Font& font = inner_->style().font;
  return std::ceil(TextMeasure::of(app_).sizeOf("字", font).height);
}

int GrowingTextView::lineCount() const {
  // At least 1 point, since a width of 0 or less would ask for unbounded lines.
  Points width = std::max<Points>(1, frame().width - 2 * TextView::insetSide);
  return TextMeasure::of(app_).lineCount(inner_->text().empty() ? " " : inner_->text(), inner_->style().font, width,
                                          LineBreak::byChar);
}

Points GrowingTextView::fittingHeight() const {
  int lines = std::clamp(lineCount(), minLines_, maxLines_);
  // Five lines of text with limits 1 and 3 and a line height of 20 give 3 * 20 + 2 * 8 = 76.
  return lines * lineHeight() + 2 * textInset;
}

void GrowingTextView::sizeChanged() { fitHeight(); }

void GrowingTextView::fitHeight() {
  if (frame().width <= 0) return;
  Points height = fittingHeight();
  if (height == frame().height) return;
  // The callback may drop the last outside owner of this view; this reference keeps it alive until
  // the frame is set.
  auto keepAlive = weak_from_this().lock();
  if (willChangeHeight_) willChangeHeight_(*this, height);
  // Read after the callback, which may have moved the view, so that only the height is replaced.
  Rect now = frame();
  setFrame({now.x, now.y, now.width, height});
}

bool GrowingTextView::becomeInputFocus() { return inner_->becomeFirstResponder(); }

bool GrowingTextView::resignInputFocus() { return inner_->resignFirstResponder(); }

void GrowingTextView::layoutSubviews() {
  View::layoutSubviews();
  inner_->setFrame(bounds().offsetBy(-boundsOrigin().x, -boundsOrigin().y));
}

}  // namespace qzv
