#include "platform/ui/board/ViewController.h"

#include "platform/core/Application.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/view/View.h"
#include "platform/ui/window/Screen.h"
#include "platform/ui/window/Window.h"

#include <algorithm>

namespace qzv {

ViewController::ViewController(Application& app) : app_(app) {
  declareClass("ViewController");
  handle(std::string(LEFT_TOUCHED), [this](ViewSignal&) { leftTouched(); });
  handle(std::string(RIGHT_TOUCHED), [this](ViewSignal&) { rightTouched(); });
}

ViewController::~ViewController() {
  for (auto& child : children_) child->parent_ = nullptr;
  if (presented_) presented_->presenting_ = nullptr;
  if (view_) view_->setOwner(nullptr);
}

const std::shared_ptr<View>& ViewController::view() {
  if (!view_) {
    view_ = loadView();
    view_->setOwner(this);
    viewDidLoad();
  }
  return view_;
}

void ViewController::unloadView() {
  if (!view_) return;
  viewWillUnload();
  loadedObservations_.clear();
  view_->removeFromSuperview();
  view_->setOwner(nullptr);
  view_.reset();
}

void ViewController::observe(std::string name, NotificationCenter::Handler handler) {
  observations_.push_back(app_.notifications().observe(std::move(name), std::move(handler)));
}

void ViewController::observeWhileLoaded(std::string name, NotificationCenter::Handler handler) {
  loadedObservations_.push_back(app_.notifications().observe(std::move(name), std::move(handler)));
}

void ViewController::endObservations() {
  loadedObservations_.clear();
  observations_.clear();
}

std::shared_ptr<View> ViewController::loadView() {
  auto view = View::make<View>();
  view->setFrame(app_.shared<Screen>().bounds());
  return view;
}

BoardStack* ViewController::stack() {
  for (ViewController* c = this; c; c = c->parent_)
    if (auto* stack = dynamic_cast<BoardStack*>(c)) return stack;
  return nullptr;
}

std::vector<ViewController*> ViewController::visibleChildren() const {
  std::vector<ViewController*> result;
  for (const auto& child : children_) result.push_back(child.get());
  return result;
}

void ViewController::addChild(std::shared_ptr<ViewController> child) {
  if (!child || child->parent_ == this) return;
  if (child->parent_) child->parent_->removeChild(*child);
  child->parent_ = this;
  children_.push_back(std::move(child));
}

std::shared_ptr<ViewController> ViewController::removeChild(ViewController& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  std::shared_ptr<ViewController> kept = *it;
  children_.erase(it);
  kept->parent_ = nullptr;
  return kept;
}

void ViewController::setExtendsUnderNavigationBar(bool extends) {
  if (extendsUnderNavigationBar_ == extends) return;
  extendsUnderNavigationBar_ = extends;
  if (parent_ && parent_->isViewLoaded()) parent_->view()->setNeedsLayout();
}

Window* ViewController::window() const { return view_ ? view_->window() : nullptr; }

void ViewController::beginAppearance(bool appearing, bool animated) {
  auto keepAlive = weak_from_this().lock();
  if (appearing) {
    if (appearance_ == Appearance::appearing || appearance_ == Appearance::appeared) return;
    view();
    appearance_ = Appearance::appearing;
    appearanceAnimated_ = animated;
    viewWillAppear(animated);
  } else {
    if (appearance_ == Appearance::disappearing || appearance_ == Appearance::disappeared) return;
    appearance_ = Appearance::disappearing;
    appearanceAnimated_ = animated;
    viewWillDisappear(animated);
  }
  for (ViewController* child : visibleChildren()) child->beginAppearance(appearing, animated);
}

void ViewController::endAppearance() {
  auto keepAlive = weak_from_this().lock();
  if (appearance_ == Appearance::appearing) {
    appearance_ = Appearance::appeared;
    viewDidAppear(appearanceAnimated_);
  } else if (appearance_ == Appearance::disappearing) {
    appearance_ = Appearance::disappeared;
    viewDidDisappear(appearanceAnimated_);
  }
  std::vector<std::shared_ptr<ViewController>> children = children_;
  for (auto& child : children) child->endAppearance();
}

ViewController* ViewController::presentationHost() {
  ViewController* host = this;
  while (host->parent_) host = host->parent_;
  while (host->presented_) host = host->presented_.get();
  return host;
}

void ViewController::present(std::shared_ptr<ViewController> controller, bool animated,
                             std::function<void()> completion) {
  if (!controller) return;
  ViewController* host = presentationHost();
  host->presented_ = controller;
  host->presentedStyle_ = controller->presentationStyle();
  host->presentedTransition_ = controller->transitionStyle();
  controller->presenting_ = host;
  Window* window = host->window();
  if (!window) {
    if (completion) completion();
    return;
  }
  const bool covers = host->presentedStyle_ == PresentationStyle::fullScreen;
  const bool fades = host->presentedTransition_ == TransitionStyle::crossDissolve;
  Rect screen = app_.shared<Screen>().bounds();
  std::shared_ptr<View> view = controller->view();
  view->setFrame(animated && !fades ? screen.offsetBy(0, screen.height) : screen);
  if (animated && fades) view->setAlpha(0);
  window->addPresentedView(view);
  if (covers) host->beginAppearance(false, animated);
  controller->beginAppearance(true, animated);
  std::weak_ptr<SignalResponder> hostRef = host->weak_from_this();
  auto finish = [hostRef, covers, controller, completion] {
    if (auto host = std::static_pointer_cast<ViewController>(hostRef.lock()); host && covers) host->endAppearance();
    controller->endAppearance();
    if (completion) completion();
  };
  if (!animated) {
    finish();
    return;
  }
  Animation transition({.duration = seconds(transitionSeconds)});
  if (fades) transition.alpha(view, 1);
  else transition.frame(view, screen);
  app_.shared<Animator>().run(std::move(transition.onComplete([finish](bool) { finish(); })));
}

void ViewController::dismiss(bool animated, std::function<void()> completion) {
  ViewController* root = this;
  while (root->parent_) root = root->parent_;
  ViewController* host = nullptr;
  if (presented_) host = this;
  else if (root->presented_) host = root;
  else if (root->presenting_) host = root->presenting_;
  if (!host) {
    if (completion) completion();
    return;
  }
  host->dismissPresented(animated, std::move(completion));
}

void ViewController::dismissPresented(bool animated, std::function<void()> completion) {
  std::shared_ptr<ViewController> gone = std::move(presented_);
  presented_.reset();
  gone->presenting_ = nullptr;
  if (gone->presented_) gone->dismissPresented(false, {});
  auto keepAlive = weak_from_this().lock();
  const bool covered = presentedStyle_ == PresentationStyle::fullScreen;
  const bool fades = presentedTransition_ == TransitionStyle::crossDissolve;
  std::shared_ptr<View> view = gone->isViewLoaded() ? gone->view() : nullptr;
  gone->beginAppearance(false, animated);
  if (covered) beginAppearance(true, animated);
  std::weak_ptr<SignalResponder> selfRef = weak_from_this();
  auto finish = [selfRef, covered, fades, gone, view, completion] {
    if (view) view->removeFromSuperview();
    // A faded-out view is whole again when it is presented next.
    if (view && fades) view->setAlpha(1);
    gone->endAppearance();
    if (auto self = std::static_pointer_cast<ViewController>(selfRef.lock()); self && covered) self->endAppearance();
    if (completion) completion();
  };
  if (!animated || !view || !view->window()) {
    finish();
    return;
  }
  Animation transition({.duration = seconds(transitionSeconds)});
  if (fades) transition.alpha(view, 0);
  else transition.frame(view, view->frame().offsetBy(0, view->frame().height));
  app_.shared<Animator>().run(std::move(transition.onComplete([finish](bool) { finish(); })));
}

}  // namespace qzv
