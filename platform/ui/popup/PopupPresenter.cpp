/*
 * Shows one controller's view above the window and takes it away again, keeping the controller's
 * appearance calls paired. Presenting clears what was there, then fades the new view in; closing
 * fades it out and removes it when the animation ends. Touches and animations finish later, so
 * their callbacks check that the presenter or controller they need still exists.
 */
#include "platform/ui/popup/PopupPresenter.h"

#include "platform/core/Application.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/board/ViewController.h"
#include "platform/ui/window/Screen.h"
#include "platform/ui/window/Window.h"

namespace qzv {

namespace {

// The clear layer behind a popup: a touch on it closes the popup.
class PopupBackdrop : public View {
 public:
  explicit PopupBackdrop(std::function<void()> touched) : touched_(std::move(touched)) {
    declareClass("PopupBackdrop");
    setId("popupBackdrop");
  }
  void touchEnded(const Touch&) override {
    if (touched_) touched_();
  }

 private:
  std::function<void()> touched_;
};

}  // namespace

PopupPresenter::PopupPresenter(Application& app) : app_(app) {}

PopupPresenter::~PopupPresenter() {
  *alive_ = false;
  removeNow();
}

void PopupPresenter::present(std::shared_ptr<ViewController> controller, std::function<void()> completion) {
  removeNow();
  if (!controller) return;
  controller_ = std::move(controller);
  // The callback captures this, which would dangle if the backdrop outlived the presenter; the
  // weak pointer expires with the presenter and turns a late touch into nothing.
  std::weak_ptr<bool> alive = alive_;
  backdrop_ = View::make<PopupBackdrop>([this, alive] {
    if (alive.lock()) close();
  });
  backdrop_->setFrame(app_.shared<Screen>().bounds());
  std::shared_ptr<View> view = controller_->view();
  view->setAlpha(0);
  backdrop_->addSubview(view);
  app_.shared<Window>().addOverlay(backdrop_);
  controller_->beginAppearance(true, true);
  // Held weakly, so the animation does not keep a replaced controller alive. The completion runs
  // even if the controller is gone by then.
  std::weak_ptr<ViewController> shown = controller_;
  app_.shared<Animator>().run(Animation({.duration = seconds(fadeSeconds)})
                                  .alpha(view, 1)
                                  .onComplete([shown, completion](bool) {
                                    if (auto c = shown.lock()) c->endAppearance();
                                    if (completion) completion();
                                  }));
}

void PopupPresenter::close(std::function<void()> completion) {
  if (!controller_) {
    if (completion) completion();
    return;
  }
  // A strong reference keeps the controller and its view alive until the fade ends, even if
  // another popup takes its place meanwhile.
  std::shared_ptr<ViewController> closing = controller_;
  closing->beginAppearance(false, true);
  std::weak_ptr<bool> alive = alive_;
  app_.shared<Animator>().run(Animation({.duration = seconds(fadeSeconds)})
                                  .alpha(closing->view(), 0)
                                  .onComplete([this, alive, closing, completion](bool) {
                                    // If another popup was presented during the fade, controller_
                                    // is no longer the closing one and the new popup must stay.
                                    if (alive.lock() && controller_ == closing) removeNow();
                                    if (completion) completion();
                                  }));
}

void PopupPresenter::removeNow() {
  // A popup taken down without a finished fade still gets its disappearance calls, unanimated; one
  // that has already disappeared gets no second pair.
  if (controller_ && controller_->appearance() != ViewController::Appearance::disappeared) {
    controller_->beginAppearance(false, false);
    controller_->endAppearance();
  }
  if (controller_ && controller_->isViewLoaded()) controller_->view()->removeFromSuperview();
  if (backdrop_) backdrop_->removeFromSuperview();
  backdrop_.reset();
  controller_.reset();
}

}  // namespace qzv
