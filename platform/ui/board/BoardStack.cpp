/*
 * Keeps controllers in push order and shows the last one under a shared navigation bar. Pushes and
 * pops first change the child list, then hand the old top to transition, which places the new
 * top's view, redraws the bar, sends the appearance changes and either finishes at once or slides.
 * The bar is created together with the view, so code that uses bar_ must run after view() has
 * loaded it.
 */
#include "platform/ui/board/BoardStack.h"

#include "platform/core/Application.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/board/ContainerView.h"
#include "platform/ui/board/NavigationBarAppearance.h"
#include "platform/ui/board/RootBoard.h"
#include "platform/ui/window/Screen.h"

#include <algorithm>

namespace qzv {

std::shared_ptr<BoardStack> BoardStack::make(Application& app, std::shared_ptr<ViewController> first) {
  auto stack = std::make_shared<BoardStack>(app);
  stack->push(std::move(first), false);
  return stack;
}

BoardStack::BoardStack(Application& app) : ViewController(app) { declareClass("BoardStack"); }

std::shared_ptr<View> BoardStack::loadView() {
  auto view = View::make<ContainerView>();
  view->setFrame(app().shared<Screen>().bounds());
  bar_ = std::make_shared<NavigationBar>(app().shared<NavigationBarAppearance>());
  view->addSubview(bar_);
  view->setLayoutHook([this](ContainerView& container) {
    Rect bounds{0, 0, container.frame().width, container.frame().height};
    // A sliding view keeps the frame its slide gives it.
    ViewController* shown = top();
    if (shown && shown->isViewLoaded() && !app().shared<Animator>().isAnimating(*shown->view()))
      shown->view()->setFrame(contentFrame(*shown, bounds));
    bar_->setFrame({0, 0, bounds.width, NavigationBar::height});
  });
  return view;
}

NavigationBar& BoardStack::navigationBar() {
  // Loads the view if needed, because loadView is what creates bar_.
  view();
  return *bar_;
}

// The back of the child list is the top and the front is the first controller pushed; an empty
// stack gives null.
ViewController* BoardStack::top() const { return children().empty() ? nullptr : children().back().get(); }

ViewController* BoardStack::first() const { return children().empty() ? nullptr : children().front().get(); }

bool BoardStack::holds(const ViewController& controller) const {
  return std::any_of(children().begin(), children().end(), [&](const auto& c) { return c.get() == &controller; });
}

bool BoardStack::holds(std::string_view className) const { return lowest(className) != nullptr; }

ViewController* BoardStack::lowest(std::string_view className) const {
  for (const auto& child : children())
    if (child->isKindOf(className)) return child.get();
  return nullptr;
}

ViewController* BoardStack::lowestOfKind(std::string_view kind) const {
  for (const auto& child : children())
    if (child->isOfKind(kind)) return child.get();
  return nullptr;
}

// Walks from the top down, so when several controllers share a kind the one nearest the top wins.
ViewController* BoardStack::highestOfKind(std::string_view kind) const {
  for (auto it = children().rbegin(); it != children().rend(); ++it)
    if ((*it)->isOfKind(kind)) return it->get();
  return nullptr;
}

ViewController* BoardStack::highest(std::string_view className) const {
  for (auto it = children().rbegin(); it != children().rend(); ++it)
    if ((*it)->isKindOf(className)) return it->get();
  return nullptr;
}

std::vector<ViewController*> BoardStack::visibleChildren() const {
  if (ViewController* t = top()) return {t};
  return {};
}

void BoardStack::push(std::shared_ptr<ViewController> controller, bool animated) {
  // A null controller or one already in the stack is ignored, so no controller appears twice.
  if (!controller || holds(*controller)) return;
  ViewController* from = top();
  addChild(std::move(controller));
  transition(from, true, animated, {});
}

void BoardStack::pop(bool animated) {
  if (children().size() < 2) return;
  ViewController* gone = top();
  // The returned pointer keeps the popped controller alive, so the raw pointer in gone stays valid
  // through the transition.
  std::shared_ptr<ViewController> kept = removeChild(*gone);
  transition(gone, false, animated, {kept});
}

void BoardStack::popTo(ViewController& target, bool animated) {
  if (!holds(target) || top() == &target) return;
  ViewController* from = top();
  // With A, B, C, D and target A, this collects D, C and B. Only D slides out and gets appearance
  // changes; B and C are just held until the transition finishes.
  std::vector<std::shared_ptr<ViewController>> released;
  while (top() != &target) released.push_back(removeChild(*top()));
  transition(from, false, animated, std::move(released));
}

void BoardStack::popToFirst(bool animated) {
  if (ViewController* bottom = first()) popTo(*bottom, animated);
}

// In bounds of 320 x 480, a controller below the shown bar gets y 64 and height 416; one that
// extends under the bar or hides it gets the full 480.
Rect BoardStack::contentFrame(const ViewController& controller, Rect bounds) {
  if (controller.extendsUnderNavigationBar() || controller.navigationItem().isBarHidden()) return bounds;
  return {bounds.x, bounds.y + NavigationBar::height, bounds.width, bounds.height - NavigationBar::height};
}

void BoardStack::showTopItem() {
  ViewController* t = top();
  // Listeners of covered controllers are cleared first, so a change to their items does not redraw
  // the bar.
  for (const auto& child : children()) child->navigationItem().setChangeListener({});
  if (t) {
    t->navigationItem().setChangeListener(guarded([this] {
      bar_->show(top());
      // Showing or hiding the bar moves a view that stays below it.
      view()->setNeedsLayout();
    }));
  }
  bar_->show(t);
  // Keeps the bar last among the container's subviews; transition relies on this when it inserts a
  // view just below it.
  if (View* container = bar_->superview()) container->bringSubviewToFront(*bar_);
}

// transition skips the tab bar while the stack is off screen, so the top's wish is applied here
// when the stack appears.
void BoardStack::viewWillAppear(bool) {
  if (ViewController* t = top()) applyTabbar(*t);
}

void BoardStack::applyTabbar(ViewController& controller) {
  auto* board = dynamic_cast<Board*>(&controller);
  RootBoard* root = RootBoard::of(app());
  // A plain view controller, or an application without a root board, leaves the tab bar as it is.
  if (!board || !root) return;
  if (board->tabbar() == Board::Tabbar::shown) root->showTabbar();
  if (board->tabbar() == Board::Tabbar::hidden) root->hideTabbar();
}

void BoardStack::transition(ViewController* from, bool forward, bool animated,
                            std::vector<std::shared_ptr<ViewController>> released) {
  ViewController* to = top();
  View& container = *view();
  Rect bounds{0, 0, container.frame().width, container.frame().height};
  std::shared_ptr<View> toView = to->view();
  const Rect toFrame = contentFrame(*to, bounds);
  toView->setFrame(toFrame);
  // The bar is the last subview, so with {A, bar} the new view goes in at index 1, above A and
  // below the bar.
  if (toView->superview() != &container) container.insertSubview(toView, container.subviews().size() - 1);
  showTopItem();

  bool onScreen = isVisible();
  // A slide needs a visible stack, a previous top and a window; otherwise the change happens at
  // once.
  animated = animated && onScreen && from && window();
  if (onScreen) {
    if (from) from->beginAppearance(false, animated);
    applyTabbar(*to);
    to->beginAppearance(true, animated);
  }
  // A view that was never loaded is not loaded just to be removed.
  std::shared_ptr<View> fromView = from && from->isViewLoaded() ? from->view() : nullptr;
  const Rect fromFrame = from ? contentFrame(*from, bounds) : bounds;
  // The slide holds the stack and both controllers weakly, so it does not prolong their lives;
  // popped controllers stay alive through the released list copied into finish.
  std::weak_ptr<SignalResponder> selfRef = weak_from_this();
  std::weak_ptr<SignalResponder> fromRef = from ? from->weak_from_this() : std::weak_ptr<SignalResponder>();
  std::weak_ptr<SignalResponder> toRef = to->weak_from_this();
  auto finish = [selfRef, fromRef, toRef, fromView, released, fromFrame] {
    auto self = std::static_pointer_cast<BoardStack>(selfRef.lock());
    auto fromController = std::static_pointer_cast<ViewController>(fromRef.lock());
    // The old view is removed unless its controller is the top again by now, as when a push is
    // followed by a pop before the slide ends. Its frame is restored because the slide has moved
    // it aside.
    if (fromView && (!self || !fromController || self->top() != fromController.get())) {
      fromView->removeFromSuperview();
      fromView->setFrame(fromFrame);
    }
    if (fromController) fromController->endAppearance();
    if (auto toController = std::static_pointer_cast<ViewController>(toRef.lock())) toController->endAppearance();
  };
  if (!animated) {
    finish();
    return;
  }
  Points width = bounds.width;
  // For a width of 300, a push starts the new view at x 300 and moves the old one to -100; a pop
  // starts the new view at -100 and moves the old one to 300.
  toView->setFrame(toFrame.offsetBy(forward ? width : -width / 3, 0));
  if (!forward && fromView) {
    // On a pop the uncovered view was inserted above the leaving one, so the leaving view is
    // raised over it and the bar over both.
    container.bringSubviewToFront(*fromView);
    container.bringSubviewToFront(*bar_);
  }
  Animation slide({.duration = seconds(transitionSeconds)});
  slide.frame(toView, toFrame);
  if (fromView) slide.frame(fromView, fromFrame.offsetBy(forward ? -width / 3 : width, 0));
  // The completion flag is ignored, so the clean-up is the same whatever the animator reports.
  app().shared<Animator>().run(std::move(slide.onComplete([finish](bool) { finish(); })));
}

}  // namespace qzv
