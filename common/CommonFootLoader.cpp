/*
 * Turns the loading and more-pages flags of LoadMoreFooter into text, spinner and opacity. load()
 * finds the template's views and sets the first look; after that stateDidChange() redraws
 * everything from the current flags. Either view may be absent from the template, so each use
 * tests for null.
 */
#include "common/CommonFootLoader.h"

#include "platform/core/Application.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/view/ActivitySpinner.h"
#include "platform/ui/view/Label.h"

namespace qzv {

CommonFootLoader::CommonFootLoader(Application& app) : LoadMoreFooter(app) { declareClass(declaredClass); }

void CommonFootLoader::load() {
  state_ = query("#state").as<Label>();
  indicator_ = query("#indicator").as<ActivitySpinner>();
  setAlpha(0);
  if (indicator_) indicator_->stopAnimating();
  if (state_) state_->setText("点击加载更多");
}

void CommonFootLoader::stateDidChange(bool animated) {
  double alpha = 1;
  if (isLoading()) {
    if (indicator_) indicator_->startAnimating();
    if (state_) state_->setText("正在加载");
  } else {
    if (indicator_) indicator_->stopAnimating();
    if (state_) state_->setText(hasMore() ? "点击加载更多" : "没有了");
    // Without more pages the footer fades out but keeps its frame, as only alpha changes.
    if (!hasMore()) alpha = 0;
  }
  if (animated) {
    app().shared<Animator>().run(Animation({.duration = seconds(animationSeconds),
                                            .curve = AnimationCurve::easeOut,
                                            .beginFromCurrentState = true})
                                     .alpha(shared(), alpha));
  } else {
    setAlpha(alpha);
  }
}

}  // namespace qzv
