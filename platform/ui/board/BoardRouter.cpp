/*
 * Switches between board stacks that share one container view. open looks up the route's factory,
 * builds a hidden stack the first time, then makes it front_, sizes and reveals it, and passes
 * appearance changes to the old and new front. front_ is a plain pointer into stacks_, from which
 * no method here erases.
 */
#include "platform/ui/board/BoardRouter.h"

#include "platform/core/Application.h"
#include "platform/ui/board/ContainerView.h"
#include "platform/ui/window/Screen.h"

namespace qzv {

BoardRouter::BoardRouter(Application& app) : ViewController(app) { declareClass("BoardRouter"); }

void BoardRouter::map(std::string route, Factory factory) { factories_[std::move(route)] = std::move(factory); }

std::shared_ptr<View> BoardRouter::loadView() {
  auto view = View::make<ContainerView>();
  view->setFrame(app().shared<Screen>().bounds());
  view->setLayoutHook([](ContainerView& container) {
    for (const auto& stackView : container.subviews())
      stackView->setFrame({0, 0, container.frame().width, container.frame().height});
  });
  return view;
}

std::vector<ViewController*> BoardRouter::visibleChildren() const {
  if (front_) return {front_};
  return {};
}

BoardStack* BoardRouter::stack(std::string_view route) const {
  auto it = stacks_.find(route);
  return it == stacks_.end() ? nullptr : it->second.get();
}

BoardStack* BoardRouter::open(std::string_view route, bool /*animated: a tab switch shows at once*/) {
  auto factory = factories_.find(route);
  if (factory == factories_.end()) {
    app().log().warning("router: no board mapped for route \"" + std::string(route) + "\"");
    return nullptr;
  }
  // Holds the router for the whole call, since the factory and appearance callbacks run code that
  // may drop its last owner. lock() gives null instead of throwing when no shared_ptr owns the
  // router.
  auto keepAlive = weak_from_this().lock();
  BoardStack* target = stack(route);
  if (!target) {
    auto built = BoardStack::make(app(), factory->second(app()));
    target = built.get();
    stacks_.emplace(std::string(route), built);
    addChild(built);
    built->view()->setHidden(true);
    view()->addSubview(built->view());
  }
  // Reopening the front route sends no appearance changes.
  if (target == front_) return target;
  BoardStack* old = front_;
  front_ = target;
  frontRoute_ = std::string(route);
  View& container = *view();
  target->view()->setFrame({0, 0, container.frame().width, container.frame().height});
  target->view()->setHidden(false);
  container.bringSubviewToFront(*target->view());
  if (isVisible()) {
    if (old) old->beginAppearance(false, false);
    target->beginAppearance(true, false);
  }
  // The old stack is hidden once both have begun their change and before either one ends it.
  if (old) old->view()->setHidden(true);
  if (old) old->endAppearance();
  target->endAppearance();
  return target;
}

}  // namespace qzv
