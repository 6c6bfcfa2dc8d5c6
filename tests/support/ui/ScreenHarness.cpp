#include "tests/support/ui/ScreenHarness.h"

#include "platform/ui/layout/StyleValues.h"
#include "platform/ui/layout/TemplateLibrary.h"
#include "platform/ui/text/TextMetrics.h"
#include "tests/support/ui/FixedTextMetrics.h"

#include <deque>

namespace qzv::test {

namespace {

// Breadth-first search of `root` for `id`, visible views first.
View* findIn(View& root, std::string_view id, bool visibleOnly) {
  std::deque<View*> queue{&root};
  while (!queue.empty()) {
    View* view = queue.front();
    queue.pop_front();
    if (visibleOnly && view->isHidden()) continue;
    if (view->id() == id) return view;
    for (const auto& child : view->subviews()) queue.push_back(child.get());
  }
  return nullptr;
}

View* findPath(View& root, const std::vector<std::string>& steps, bool visibleOnly) {
  View* current = &root;
  for (const auto& step : steps) {
    if (step.size() < 2 || step.front() != '#') return nullptr;
    current = findIn(*current, std::string_view(step).substr(1), visibleOnly);
    if (!current) return nullptr;
  }
  return current;
}

}  // namespace

ScreenHarness::ScreenHarness(std::vector<std::filesystem::path> templateFolders) {
  app().install<TextMetrics>(std::make_shared<FixedTextMetrics>());
  TemplateLibrary& library = app().shared<TemplateLibrary>();
  for (auto it = templateFolders.rbegin(); it != templateFolders.rend(); ++it) library.addSearchPath(*it);
}

BoardStack& ScreenHarness::open(std::shared_ptr<ViewController> first) {
  stack_ = BoardStack::make(app(), std::move(first));
  window().setRootViewController(stack_);
  window().makeKeyAndVisible();
  window().layoutIfNeeded();
  return *stack_;
}

View* ScreenHarness::find(std::string_view selector) {
  window().layoutIfNeeded();
  std::vector<std::string> steps = StyleValues::words(selector);
  if (steps.empty()) return nullptr;
  const auto& layers = window().rootView().subviews();
  for (bool visibleOnly : {true, false})
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
      if (View* found = findPath(**it, steps, visibleOnly)) return found;
  return nullptr;
}

std::string ScreenHarness::text(std::string_view selector) {
  View* view = find(selector);
  return view ? view->text() : std::string();
}

bool ScreenHarness::isVisible(std::string_view selector) {
  View* view = find(selector);
  if (!view || !view->window()) return false;
  for (View* v = view; v; v = v->superview())
    if (v->isHidden() || v->alpha() < 0.01) return false;
  return true;
}

Rect ScreenHarness::frame(std::string_view selector) {
  View* view = find(selector);
  return view ? view->frameInWindow() : Rect{};
}

bool ScreenHarness::reachable(View& view, Point& centre) {
  if (!view.window()) return false;
  centre = view.frameInWindow().center();
  View* hit = window().rootView().hitTest(centre);
  if (!hit) return false;
  if (hit->isDescendantOf(view)) return true;
  // An element that takes no touches itself (a label on a cell) is reached
  // when the touch goes to the view beneath it, if it is shown at all.
  if (view.isUserInteractionEnabled() || !view.isDescendantOf(*hit)) return false;
  for (View* v = &view; v; v = v->superview())
    if (v->isHidden() || v->alpha() < 0.01) return false;
  return true;
}

void ScreenHarness::tapAt(Point location) {
  window().touchDown(location);
  window().touchUp(location);
  runUntilIdle();
}

bool ScreenHarness::tap(std::string_view selector) {
  View* view = find(selector);
  if (!view) return false;
  Point centre;
  bool reached = reachable(*view, centre);
  if (view->window()) tapAt(centre);
  return reached;
}

bool ScreenHarness::type(std::string_view selector, std::string_view text) {
  View* view = find(selector);
  if (!view) return false;
  tap(selector);
  if (!view->isFirstResponder()) return false;
  window().typeText(text);
  runUntilIdle();
  return true;
}

void ScreenHarness::drag(Point from, Point to, double seconds) {
  constexpr int steps = 10;
  window().touchDown(from);
  for (int i = 1; i <= steps; ++i) {
    advance(seconds / steps);
    window().touchMove({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
  }
  window().touchUp(to);
  runUntilIdle();
}

bool ScreenHarness::swipe(std::string_view selector, Points dx, Points dy) {
  View* view = find(selector);
  if (!view) return false;
  Point centre;
  bool reached = reachable(*view, centre);
  if (view->window()) drag(centre, {centre.x + dx, centre.y + dy});
  return reached;
}

bool ScreenHarness::longPress(std::string_view selector, double seconds) {
  View* view = find(selector);
  if (!view) return false;
  Point centre;
  bool reached = reachable(*view, centre);
  if (!view->window()) return false;
  window().touchDown(centre);
  advance(seconds);
  window().touchUp(centre);
  runUntilIdle();
  return reached;
}

}  // namespace qzv::test
