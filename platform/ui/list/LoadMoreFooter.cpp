/*
 * Keeps two flags, loading and more, and turns each real change into one stateDidChange call,
 * which sets the alpha and the spinner. A touch is tracked from its beginning to its end, and a
 * tap only runs the action it was given; it changes neither flag itself.
 */
#include "platform/ui/list/LoadMoreFooter.h"

#include "platform/ui/view/ActivitySpinner.h"

namespace qzv {

namespace {
constexpr Points kSpinnerSide = 20;
constexpr Points kTapSlop = 10;
}  // namespace

LoadMoreFooter::LoadMoreFooter(Application& app) : TemplateCell(app) {
  declareClass("LoadMoreFooter");
  setTemplateOptional();
}

Points LoadMoreFooter::height() const {
  Points own = templateSize().height;
  return own > 0 ? own : defaultHeight;
}

void LoadMoreFooter::setLoading(bool loading, bool animated) {
  if (loading == loading_) return;
  loading_ = loading;
  // Holds the footer until stateDidChange, which a subclass may override, has returned, even if
  // that call drops the last other reference.
  auto keepAlive = weak_from_this().lock();
  stateDidChange(animated);
}

void LoadMoreFooter::setMore(bool more, bool animated) {
  if (more == more_) return;
  more_ = more;
  auto keepAlive = weak_from_this().lock();
  stateDidChange(animated);
}

void LoadMoreFooter::touchBegan(const Touch&) { tracking_ = true; }

void LoadMoreFooter::touchEnded(const Touch& touch) {
  if (!tracking_) return;
  tracking_ = false;
  // A tap must end inside the footer and travel at most 10 points: 10 still counts, 11 does not.
  if (!pointInside(convertFromWindow(touch.location)) || touch.travel() > kTapSlop) return;
  if (touchAction_) touchAction_();
}

void LoadMoreFooter::load() {
  setAlpha(0);
  if (!subviews().empty()) return;
  spinner_ = View::make<ActivitySpinner>();
  addSubview(spinner_);
  setAlpha(1);
}

void LoadMoreFooter::stateDidChange(bool) {
  setAlpha(loading_ || more_ ? 1 : 0);
  if (!spinner_) return;
  if (loading_) spinner_->startAnimating();
  else spinner_->stopAnimating();
}

void LoadMoreFooter::layoutSubviews() {
  TemplateCell::layoutSubviews();
  if (spinner_)
    spinner_->setFrame({(frame().width - kSpinnerSide) / 2, (frame().height - kSpinnerSide) / 2, kSpinnerSide, kSpinnerSide});
}

}  // namespace qzv
