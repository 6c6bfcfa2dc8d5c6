/*
 * Turns each real change of state into one stateDidChange call, which hides the header in the
 * normal state and turns the spinner only while loading. The spinner exists only when load finds
 * no subviews, so the later steps test for it.
 */
#include "platform/ui/list/RefreshHeader.h"

#include "platform/ui/view/ActivitySpinner.h"

namespace qzv {

namespace {
constexpr Points kSpinnerSide = 20;
}

RefreshHeader::RefreshHeader(Application& app) : TemplateCell(app) {
  declareClass("RefreshHeader");
  setTemplateOptional();
}

Points RefreshHeader::height() const {
  Points own = templateSize().height;
  return own > 0 ? own : defaultHeight;
}

void RefreshHeader::setState(RefreshState state, bool animated) {
  if (state == state_) return;
  state_ = state;
  // Keeps the header alive through an overridden stateDidChange that may lead to its release.
  auto keepAlive = weak_from_this().lock();
  stateDidChange(animated);
}

void RefreshHeader::load() {
  setAlpha(0);
  if (!subviews().empty()) return;
  spinner_ = View::make<ActivitySpinner>();
  addSubview(spinner_);
}

void RefreshHeader::stateDidChange(bool) {
  setAlpha(state_ == RefreshState::normal ? 0 : 1);
  if (!spinner_) return;
  if (state_ == RefreshState::loading) spinner_->startAnimating();
  else spinner_->stopAnimating();
}

void RefreshHeader::layoutSubviews() {
  TemplateCell::layoutSubviews();
  if (spinner_)
    spinner_->setFrame({(frame().width - kSpinnerSide) / 2, (frame().height - kSpinnerSide) / 2, kSpinnerSide, kSpinnerSide});
}

}  // namespace qzv
