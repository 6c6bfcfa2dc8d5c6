/*
 * Shows and hides a panel by changing the alpha of the whole view, and sizes its box from the
 * measured text. show() and both forms of hide() share one timer and one flag: each first cancels
 * a pending delayed hide, so the latest call decides. The flag changes when a fade starts, not
 * when it ends, and the end of a fade-out reads it to learn whether the panel was shown again
 * meanwhile.
 */
#include "platform/ui/tips/ProgressHud.h"

#include "platform/core/Application.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/tips/TextMeasure.h"
#include "platform/ui/view/ActivitySpinner.h"
#include "platform/ui/view/Label.h"

#include <algorithm>

namespace qzv {

namespace {
constexpr Points kSpinnerSide = 37;
constexpr Points kGap = 8;
constexpr Points kMaxTextWidth = 240;
}  // namespace

ProgressHud::ProgressHud(Application& app) : app_(app) {
  declareClass("ProgressHud");
  setId("hud");
  box_ = View::make<View>();
  box_->setId("hudBox");
  box_->setBackgroundColor(Color::white(0, 0.8));
  box_->mutableStyle().cornerRadius = 10;
  spinner_ = View::make<ActivitySpinner>();
  spinner_->setSpinnerStyle(SpinnerStyle::whiteLarge);
  spinner_->startAnimating();
  label_ = View::make<Label>();
  label_->setId("hudText");
  label_->mutableStyle().font = Font{"", 16, true};
  label_->mutableStyle().textColor = Color::white(1);
  label_->mutableStyle().textAlignment = TextAlignment::center;
  label_->mutableStyle().numberOfLines = 0;
  label_->mutableStyle().lineBreak = LineBreak::byChar;
  box_->addSubview(spinner_);
  box_->addSubview(label_);
  addSubview(box_);
  setAlpha(0);
}

// The timer and fade callbacks hold `alive_` weakly and check it before touching `this`, so one
// that fires after destruction does nothing.
ProgressHud::~ProgressHud() {
  *alive_ = false;
  app_.loop().cancel(hideTimer_);
}

void ProgressHud::setMode(HudMode mode) {
  mode_ = mode;
  spinner_->setHidden(mode == HudMode::text);
  setNeedsLayout();
}

const std::string& ProgressHud::labelText() const { return label_->text(); }

void ProgressHud::setLabelText(std::string text) {
  label_->setText(std::move(text));
  setNeedsLayout();
}

void ProgressHud::show(bool animated) {
  // Without this, a delayed hide from an earlier showing would close the panel now being shown.
  app_.loop().cancel(hideTimer_);
  hideTimer_ = 0;
  showing_ = true;
  if (View* parent = superview())
    setFrame({parent->boundsOrigin().x, parent->boundsOrigin().y, parent->frame().width, parent->frame().height});
  setNeedsLayout();
  // Lays out at once, so the box has its place and size before the fade begins.
  layoutIfNeeded();
  if (animated) {
    app_.shared<Animator>().run(
        Animation({.duration = seconds(fadeSeconds), .beginFromCurrentState = true}).alpha(shared(), 1));
  } else {
    setAlpha(1);
  }
}

void ProgressHud::hide(bool animated) {
  app_.loop().cancel(hideTimer_);
  hideTimer_ = 0;
  // A panel that is not showing stops here, after its timer is cancelled, and does not reach
  // finishHide().
  if (!showing_) return;
  showing_ = false;
  if (!animated) {
    setAlpha(0);
    finishHide();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  app_.shared<Animator>().run(Animation({.duration = seconds(fadeSeconds), .beginFromCurrentState = true})
                                  .alpha(shared(), 0)
                                  .onComplete([this, alive](bool) {
                                    // If show() ran during the fade, the panel is in use again and
                                    // must stay in the tree.
                                    if (auto on = alive.lock(); on && *on && !showing_) finishHide();
                                  }));
}

void ProgressHud::hide(bool animated, double delaySeconds) {
  app_.loop().cancel(hideTimer_);
  std::weak_ptr<bool> alive = alive_;
  // There is one timer, so a second delayed hide replaces the first and its delay counts from the
  // new call.
  hideTimer_ = app_.loop().after(seconds(delaySeconds), [this, alive, animated] {
    if (auto on = alive.lock(); !on || !*on) return;
    hideTimer_ = 0;
    hide(animated);
  });
}

void ProgressHud::finishHide() {
  // Removal can release the last owner and destroy this view, so callers must not touch members
  // after finishHide().
  if (removeOnHide_) removeFromSuperview();
}

Rect ProgressHud::boxFrame() const { return box_->frame(); }

View* ProgressHud::hitTest(Point local) {
  View* hit = View::hitTest(local);
  // Touches stop landing here as soon as hiding starts, even while the panel is still fading.
  if (!showing_) return nullptr;
  return hit;
}

void ProgressHud::layoutSubviews() {
  Size text = label_->text().empty() ? Size{} : label_->sizeThatFits(TextMeasure::of(app_), kMaxTextWidth);
  bool spinning = mode_ == HudMode::indeterminate;
  Points contentWidth = std::max(text.width, spinning ? kSpinnerSide : Points{0});
  Points contentHeight = (spinning ? kSpinnerSide : 0) + (spinning && text.height > 0 ? kGap : 0) + text.height;
  Points width = contentWidth + 2 * margin_;
  Points height = contentHeight + 2 * margin_;
  if (spinning) {
    // A box with a spinner is at least as wide as it is tall. With margin 20 and text of 60 by 20,
    // the height is 37 + 8 + 20 + 40 = 105 and the width 60 + 40 = 100, raised to 105.
    width = std::max(width, height);
    spinner_->setFrame({(width - kSpinnerSide) / 2, margin_, kSpinnerSide, kSpinnerSide});
  }
  // Placed up from the bottom margin, so the same formula serves both modes; without a spinner the
  // label starts at the top margin.
  label_->setFrame({margin_, height - margin_ - text.height, width - 2 * margin_, text.height});
  Rect area = bounds();
  box_->setFrame({(area.width - width) / 2, (area.height - height) / 2 + yOffset_, width, height});
}

}  // namespace qzv
