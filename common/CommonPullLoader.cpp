/*
 * Draws the refresh states of RefreshHeader with an arrow, a spinner and two labels. load() looks
 * the views up once by id and sets the resting look; stateDidChange() then picks texts,
 * visibility, opacity and arrow turn for the new state and applies the last two at once or through
 * the shared Animator. A view absent from the template is skipped.
 */
#include "common/CommonPullLoader.h"

#include "common/DateFormatter.h"
#include "platform/core/Application.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/view/ActivitySpinner.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"

namespace qzv {

CommonPullLoader::CommonPullLoader(Application& app) : RefreshHeader(app) { declareClass(declaredClass); }

void CommonPullLoader::load() {
  arrow_ = query("#arrow").as<ImageView>();
  indicator_ = query("#indicator").as<ActivitySpinner>();
  status_ = query("#status").as<Label>();
  date_ = query("#date").as<Label>();
  setAlpha(0);
  if (arrow_) arrow_->setHidden(false);
  if (indicator_) indicator_->stopAnimating();
  if (status_) status_->setText("下拉刷新");
  writeDate();
}

void CommonPullLoader::stateDidChange(bool animated) {
  // These defaults are the resting look, so the normal case below sets neither of them.
  double alpha = 0;
  double turn = 0;
  switch (state()) {
    case RefreshState::pulling:
      alpha = 1;
      turn = pullingRotation;
      if (arrow_) arrow_->setHidden(false);
      if (indicator_) indicator_->stopAnimating();
      if (status_) status_->setText("下拉刷新");
      break;
    case RefreshState::loading:
      alpha = 1;
      if (arrow_) arrow_->setHidden(true);
      if (indicator_) indicator_->startAnimating();
      if (status_) status_->setText("刷新中。。。");
      break;
    case RefreshState::normal:
      if (arrow_) arrow_->setHidden(false);
      if (indicator_) indicator_->stopAnimating();
      if (status_) status_->setText("刷新结束");
      break;
  }
  // While loading, the hidden arrow keeps the turn it had from pulling. It goes back to 0 with the
  // next change to normal, together with the fade.
  bool turnArrow = arrow_ && state() != RefreshState::loading;
  if (animated) {
    Animation animation({.duration = seconds(animationSeconds),
                         .curve = AnimationCurve::easeOut,
                         .beginFromCurrentState = true});
    animation.alpha(shared(), alpha);
    if (turnArrow) animation.rotation(arrow_->shared(), turn);
    app().shared<Animator>().run(std::move(animation));
  } else {
    setAlpha(alpha);
    if (turnArrow) arrow_->setRotation(turn);
  }
  // Runs for every state, so the date is that of the latest change, not of the last successful
  // refresh.
  writeDate();
}

void CommonPullLoader::writeDate() {
  if (!date_) return;
  date_->setText("刷新时间" + DateFormatter::dateFormatterWithFormat("MM/dd/yyyy").format(app().now()));
}

}  // namespace qzv
