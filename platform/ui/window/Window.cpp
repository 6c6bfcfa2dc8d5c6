/*
 * Keeps one view tree in drawing order and drives one touch at a time through it. touchDown()
 * picks the hit view and its recognisers; touchMove() and touchUp() feed the recognisers first,
 * then the view, until a recogniser takes the touch or a scroll view replaces the hit view.
 * touched_, gestures_ and handedToScroll_ carry the touch between calls. Handlers may call back
 * into the window, so the recogniser loops run over copies or over lists already moved out of
 * gestures_.
 */
#include "platform/ui/window/Window.h"

#include "platform/core/Application.h"
#include "platform/ui/board/ViewController.h"
#include "platform/ui/gesture/GestureRecognizer.h"
#include "platform/ui/view/Control.h"
#include "platform/ui/view/ScrollView.h"
#include "platform/ui/window/Screen.h"

#include <algorithm>
#include <cmath>

namespace qzv {

Window::Window(Application& app) : app_(app), root_(View::make<View>()) {
  root_->setFrame(app.shared<Screen>().bounds());
  root_->attachToWindow(this);
}

// rootViewPointer() shares the root, so it can outlive the window and must not keep pointing to
// it.
Window::~Window() { root_->attachToWindow(nullptr); }

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  // The local pointer keeps the old controller alive until its endAppearance() below. A null
  // controller is accepted and leaves the window without a root.
  std::shared_ptr<ViewController> old = std::move(rootController_);
  rootController_ = std::move(controller);
  if (old && visible_) old->beginAppearance(false, false);
  if (old && old->isViewLoaded()) old->view()->removeFromSuperview();
  if (rootController_) {
    std::shared_ptr<View> view = rootController_->view();
    view->setFrame(root_->bounds());
    // Index 0 keeps the root controller's view behind presented views and overlays already in the
    // tree.
    root_->insertSubview(view, 0);
    if (visible_) rootController_->beginAppearance(true, false);
  }
  if (old && visible_) old->endAppearance();
  if (rootController_ && visible_) rootController_->endAppearance();
}

void Window::makeKeyAndVisible() {
  if (visible_) return;
  visible_ = true;
  if (rootController_) {
    rootController_->beginAppearance(true, false);
    rootController_->endAppearance();
  }
}

bool Window::isOverlay(const View& view) const {
  return std::any_of(overlays_.begin(), overlays_.end(),
                     [&](const std::weak_ptr<View>& o) { return o.lock().get() == &view; });
}

void Window::addPresentedView(std::shared_ptr<View> view) {
  // The index stops at the first overlay: with root view, one presented view and a tip, it is 2,
  // and the new view goes just under the tip.
  std::size_t index = 0;
  while (index < root_->subviews().size() && !isOverlay(*root_->subviews()[index])) ++index;
  root_->insertSubview(std::move(view), index);
}

void Window::addOverlay(std::shared_ptr<View> view) {
  // Only weak pointers are kept, so a removed overlay can die; its dead entry is dropped at the
  // next add.
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [](const auto& o) { return o.expired(); }),
                  overlays_.end());
  overlays_.push_back(view);
  root_->addSubview(std::move(view));
}

ScrollView* Window::scrollViewFor(View& hit, Point delta) const {
  // A drag of (12, 3) is sideways and needs content wider than the frame; (3, 12) needs content
  // that is not wider. A tie counts as vertical.
  bool sideways = std::fabs(delta.x) > std::fabs(delta.y);
  for (View* view = &hit; view; view = view->superview()) {
    auto* scroll = dynamic_cast<ScrollView*>(view);
    if (!scroll || !scroll->isScrollEnabled()) continue;
    bool wide = scroll->contentSize().width > scroll->frame().width;
    if (sideways == wide) return scroll;
  }
  return nullptr;
}

std::vector<std::shared_ptr<GestureRecognizer>> Window::gesturesFor(View& hit) const {
  std::vector<std::shared_ptr<GestureRecognizer>> found;
  bool control = dynamic_cast<Control*>(&hit) != nullptr;
  for (View* view = &hit; view; view = view->superview()) {
    // A control stops the walk after its own recognisers, so a tap recogniser on an ancestor
    // cannot take a button's touch.
    if (control && view != &hit) break;
    for (const auto& gesture : view->gestureRecognizers())
      if (gesture->isEnabled()) found.push_back(gesture);
  }
  return found;
}

bool Window::gestureTookTouch() const {
  return std::any_of(gestures_.begin(), gestures_.end(), [](const auto& g) { return g->hasTakenTouch(); });
}

void Window::touchDown(Point location) {
  cancelTouch();
  // Hit testing reads frames, so pending layout has to be done first.
  layoutIfNeeded();
  touch_ = {location, location, app_.now(), app_.now()};
  handedToScroll_ = false;
  View* hit = root_->hitTest(location);
  if (!hit) return;
  touched_ = std::static_pointer_cast<View>(hit->weak_from_this().lock());
  gestures_ = gesturesFor(*hit);
  for (auto gestures = gestures_; auto& gesture : gestures) gesture->handleBegan(touch_);
  // A recogniser's handler may have cancelled the touch, which empties touched_, hence the second
  // check.
  if (touched_) touched_->touchBegan(touch_);
}

void Window::touchMove(Point location) {
  if (!touched_ && gestures_.empty()) return;
  touch_.location = location;
  touch_.time = app_.now();
  for (auto gestures = gestures_; auto& gesture : gestures) gesture->handleMoved(touch_);
  if (gestureTookTouch()) {
    // Moving out of touched_ makes the cancel happen once; the recognisers stay in gestures_ and
    // still get later moves.
    if (std::shared_ptr<View> target = std::move(touched_)) target->touchCancelled(touch_);
    return;
  }
  if (!touched_) return;
  if (!handedToScroll_ && touch_.travel() > dragThreshold) {
    ScrollView* scroll = scrollViewFor(*touched_, touch_.location - touch_.startLocation);
    // A scroll view that cannot move this way hands the drag to one around it that can.
    if (dynamic_cast<ScrollView*>(touched_.get())) {
      // The touched scroll view gets this one chance to pass the drag outwards. If the search
      // finds that same view, it simply keeps the touch.
      handedToScroll_ = true;
      if (scroll == touched_.get()) scroll = nullptr;
    }
    if (scroll) {
      // The scroll view drags from here on; the gestures lose the touch.
      for (auto gestures = std::move(gestures_); auto& gesture : gestures) gesture->handleCancelled(touch_);
      auto keep = touched_;
      keep->touchCancelled(touch_);
      touched_ = std::static_pointer_cast<View>(scroll->weak_from_this().lock());
      handedToScroll_ = true;
      // The scroll view is told the touch began where the finger went down: from y 100 to 112, it
      // sees a start at 100 and then a move to 112, so no distance is lost.
      Touch start = touch_;
      start.location = start.startLocation;
      touched_->touchBegan(start);
    }
  }
  if (touched_) touched_->touchMoved(touch_);
}

void Window::touchUp(Point location) {
  if (!touched_ && gestures_.empty()) return;
  touch_.location = location;
  touch_.time = app_.now();
  // The touch is cleared before handlers run, so one that removes the view finds nothing left to
  // cancel.
  std::shared_ptr<View> target = std::move(touched_);
  touched_.reset();
  std::vector<std::shared_ptr<GestureRecognizer>> gestures = std::move(gestures_);
  gestures_.clear();
  for (auto& gesture : gestures) gesture->handleEnded(touch_);
  // Asked after handleEnded(), so a recogniser that takes the touch only on release still counts.
  bool taken = std::any_of(gestures.begin(), gestures.end(), [](const auto& g) { return g->hasTakenTouch(); });
  if (!target) return;
  if (taken) target->touchCancelled(touch_);
  else target->touchEnded(touch_);
}

void Window::cancelTouch() {
  std::vector<std::shared_ptr<GestureRecognizer>> gestures = std::move(gestures_);
  gestures_.clear();
  for (auto& gesture : gestures) gesture->handleCancelled(touch_);
  if (!touched_) return;
  std::shared_ptr<View> target = std::move(touched_);
  touched_.reset();
  target->touchCancelled(touch_);
}

void Window::typeText(std::string_view text) {
  if (auto responder = firstResponder_.lock()) responder->insertText(text);
}

void Window::pressBackspace() {
  if (auto responder = firstResponder_.lock()) responder->deleteBackward();
}

void Window::pressReturn() {
  if (auto responder = firstResponder_.lock()) responder->insertReturn();
}

bool Window::makeFirstResponder(View& view) {
  auto current = firstResponder_.lock();
  if (current.get() == &view) return true;
  // Resigning posts firstResponderChanged too, so a switch between two views posts it twice, with
  // no responder at the first.
  if (current && !resignFirstResponder()) return false;
  auto next = std::static_pointer_cast<View>(view.weak_from_this().lock());
  if (!next || view.window() != this) return false;
  next->willBecomeFirstResponder();
  // willBecomeFirstResponder() may have taken the view out of the window. The old responder has
  // already resigned by then and is not restored.
  if (next->window() != this) return false;
  firstResponder_ = next;
  next->didBecomeFirstResponder();
  app_.notifications().post(firstResponderChanged);
  return true;
}

bool Window::resignFirstResponder() {
  auto current = firstResponder_.lock();
  if (!current) return true;
  current->willResignFirstResponder();
  // Cleared between the two hooks: firstResponder() still gives the view in willResign and null in
  // didResign.
  firstResponder_.reset();
  current->didResignFirstResponder();
  app_.notifications().post(firstResponderChanged);
  return true;
}

void Window::viewWillLeave(View& view) {
  if (auto responder = firstResponder_.lock(); responder && responder->isDescendantOf(view)) resignFirstResponder();
  if (touched_ && touched_->isDescendantOf(view)) cancelTouch();
  // A recogniser that took the touch leaves touched_ null, and its view may be an ancestor of the
  // hit view, so the recognisers' views are checked separately.
  bool watched = std::any_of(gestures_.begin(), gestures_.end(),
                             [&](const auto& g) { return g->view() && g->view()->isDescendantOf(view); });
  if (watched) cancelTouch();
}

}  // namespace qzv
