/*
 * Resolves selectors to views in the window, drives those views with synthetic touches, and reads
 * the overlays lying over them. Input by selector goes through find() and reachable(), which work
 * out a view's centre and what a touch there would hit, and then usually through tapAt() or
 * drag(), which send the touches and run the app until idle. Reachability is judged before the
 * touch, because the touch may rearrange the views. Overlays are found by type through
 * frontOverlay(), and their buttons are tapped through tapView(). stack_ stays null until open()
 * runs.
 */
#include "tests/support/ui/ScreenHarness.h"

#include "generated/BuildPaths.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/dialog/ChoiceSheet.h"
#include "platform/ui/layout/StyleValues.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/wheel/WheelPicker.h"
#include "platform/ui/layout/TemplateLibrary.h"
#include "platform/ui/text/TextMetrics.h"
#include "platform/ui/tips/ProgressHud.h"
#include "tests/support/ui/FixedTextMetrics.h"

#include <algorithm>
#include <cmath>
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

// Each step searches from the previous match, that view included, and keeps the first hit without
// trying another. For "#a #b", if the first #a holds no #b the result is null even when a second
// #a does.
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
  library.addSearchPath(std::filesystem::path(QZV_SOURCE_DIR) / "tests" / "support" / "ui" / "templates");
  // Added in reverse, after the harness's own folder: for {A, B} the calls are own, B, A. The
  // search order the header gives (A, B, own) therefore depends on the library looking in the
  // latest path first.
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
  // The visible pass covers every layer before the hidden pass starts, so a visible match in the
  // back layer beats a hidden one in front. Only isHidden() counts here; a transparent view is
  // still found.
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
  // find() can return a hidden view, so the whole chain up to the root is checked. Each alpha is
  // compared on its own, not multiplied with its ancestors'.
  for (View* v = view; v; v = v->superview())
    if (v->isHidden() || v->alpha() < 0.01) return false;
  return true;
}

Rect ScreenHarness::frame(std::string_view selector) {
  View* view = find(selector);
  return view ? view->frameInWindow() : Rect{};
}

// centre is written whenever the view is in a window, even if the result is false; tap() and
// swipe() rely on that to send the touch to whatever covers the view.
bool ScreenHarness::reachable(View& view, Point& centre) {
  if (!view.window()) return false;
  centre = view.frameInWindow().center();
  View* hit = window().rootView().hitTest(centre);
  if (!hit) return false;
  if (hit->isDescendantOf(view)) return true;
  // An element that takes no touches itself (a label on a cell) is reached
  // when the touch goes to the view beneath it, if it is shown at all.
  if (view.isUserInteractionEnabled() || !view.isDescendantOf(*hit)) return false;
  // A hit on the view beneath says nothing about the label itself, which may be hidden, so its own
  // chain is checked.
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
  // The pointer is used again after the tap, so the field must survive it. The first responder
  // check decides the result, not what tap() returned.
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
    // Time passes before each move, so the gesture has a speed: the default 0.2 seconds gives ten
    // moves 0.02 seconds apart. From y 100 to 200 they land on 110, 120 and so on up to 200.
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
  // True means the starting touch lands on the element, not that anything scrolled.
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
  // The clock runs while the finger is down, so timers for a held touch can fire before the
  // release.
  advance(seconds);
  window().touchUp(centre);
  runUntilIdle();
  return reached;
}

bool ScreenHarness::tapView(View& view) {
  window().layoutIfNeeded();
  Point centre;
  bool reached = reachable(view, centre);
  if (view.window()) tapAt(centre);
  return reached;
}

namespace {

bool shown(const View& view) {
  for (const View* v = &view; v; v = v->superview())
    if (v->isHidden() || v->alpha() < 0.01) return false;
  return true;
}

// The hints showing in and under `view`, back to front.
void collectHints(View& view, std::vector<ProgressHud*>& out) {
  if (auto* hud = dynamic_cast<ProgressHud*>(&view); hud && hud->isShowing()) out.push_back(hud);
  for (const auto& child : view.subviews()) collectHints(*child, out);
}

}  // namespace

// Searches the front layer first and, within a layer, breadth first, so a shallower T wins over a
// deeper one. The instances for alerts, sheets and wheels are made in this source, where their
// types are complete.
template <class T>
T* ScreenHarness::frontOverlay() {
  window().layoutIfNeeded();
  const auto& layers = window().rootView().subviews();
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    std::deque<View*> queue{it->get()};
    while (!queue.empty()) {
      View* view = queue.front();
      queue.pop_front();
      if (view->isHidden()) continue;
      if (auto* found = dynamic_cast<T*>(view); found && shown(*found)) return found;
      const auto& children = view->subviews();
      // Reversed, so that of two siblings the one in front is examined first.
      for (auto child = children.rbegin(); child != children.rend(); ++child) queue.push_back(child->get());
    }
  }
  return nullptr;
}

BoardStack* ScreenHarness::frontStack() {
  BoardStack* front = stack_.get();
  // Presented controllers that are not stacks are passed over: with stack A presenting a plain
  // controller that presents stack B, the result is B; without B it is A.
  for (ViewController* c = stack_.get(); c; c = c->presented())
    if (auto* stack = dynamic_cast<BoardStack*>(c)) front = stack;
  return front;
}

bool ScreenHarness::tapBarButton(BarSide side) {
  BoardStack* front = frontStack();
  if (!front) return false;
  window().layoutIfNeeded();
  const std::shared_ptr<View>& button = front->navigationBar().buttonView(side);
  return button && !button->isHidden() && tapView(*button);
}

std::string ScreenHarness::tipText() { return app().shared<ToastCenter>().text(); }

bool ScreenHarness::isLoadingTipShown() { return app().shared<ToastCenter>().kind() == TipKind::loading; }

bool ScreenHarness::isMessageTipShown() { return app().shared<ToastCenter>().kind() == TipKind::message; }

std::vector<std::string> ScreenHarness::hintTexts() {
  std::vector<ProgressHud*> shown;
  collectHints(window().rootView(), shown);
  std::vector<std::string> texts;
  for (ProgressHud* hud : shown) texts.push_back(hud->labelText());
  return texts;
}

std::string ScreenHarness::hintText() {
  std::vector<ProgressHud*> shown;
  collectHints(window().rootView(), shown);
  auto front = std::find_if(shown.rbegin(), shown.rend(), [](ProgressHud* hud) { return hud->mode() == HudMode::text; });
  return front == shown.rend() ? "" : (*front)->labelText();
}

AlertDialog* ScreenHarness::alert() {
  AlertDialog* found = frontOverlay<AlertDialog>();
  return found && found->isShowing() ? found : nullptr;
}

std::string ScreenHarness::alertMessage() {
  AlertDialog* shown = alert();
  return shown ? shown->message() : "";
}

std::vector<std::string> ScreenHarness::alertButtons() {
  AlertDialog* shown = alert();
  return shown ? shown->buttonTitles() : std::vector<std::string>{};
}

bool ScreenHarness::chooseAlertButton(std::string_view title) {
  AlertDialog* shown = alert();
  if (!shown) return false;
  std::optional<int> index = shown->buttonIndex(title);
  if (!index) return false;
  // Buttons carry their index in their id, so index 1 is looked up as "alertButton1" and then
  // tapped through hit testing.
  View* button = shown->findById("alertButton" + std::to_string(*index));
  return button && tapView(*button);
}

ChoiceSheet* ScreenHarness::sheet() {
  ChoiceSheet* found = frontOverlay<ChoiceSheet>();
  return found && found->isShowing() ? found : nullptr;
}

std::vector<std::string> ScreenHarness::sheetChoices() {
  std::vector<std::string> titles;
  if (ChoiceSheet* shown = sheet())
    for (const Choice& choice : shown->choices()) titles.push_back(choice.title);
  return titles;
}

bool ScreenHarness::chooseSheet(std::string_view title) {
  ChoiceSheet* shown = sheet();
  if (!shown) return false;
  std::optional<int> index = shown->choiceIndex(title);
  if (!index) return false;
  // The sheet slides up first.
  advance(ChoiceSheet::slideSeconds);
  View* button = shown->findById("choice" + std::to_string(*index));
  return button && tapView(*button);
}

WheelPicker* ScreenHarness::wheel() { return frontOverlay<WheelPicker>(); }

std::vector<std::string> ScreenHarness::wheelValues() {
  std::vector<std::string> values;
  if (WheelPicker* shown = wheel())
    for (int c = 0; c < shown->numberOfComponents(); ++c) values.push_back(shown->titleOf(shown->selectedRow(c), c));
  return values;
}

bool ScreenHarness::spinWheel(int component, int row) {
  WheelPicker* shown = wheel();
  if (!shown || component < 0 || component >= shown->numberOfComponents()) return false;
  Rect area = shown->frameInWindow();
  double width = area.width / shown->numberOfComponents();
  Point from{area.x + width * (component + 0.5), area.y + area.height / 2};
  // Higher rows come into place by dragging up: from row 2 to row 5 at 40 points a row, dy is
  // -120.
  Points dy = -(row - shown->selectedRow(component)) * shown->rowHeight();
  drag(from, {from.x, from.y + dy});
  return shown->selectedRow(component) == row;
}

ListView* ScreenHarness::list(std::string_view selector) { return dynamic_cast<ListView*>(find(selector)); }

bool ScreenHarness::pullToRefresh(std::string_view selector) {
  ListView* found = list(selector);
  if (!found || !found->window()) return false;
  Rect area = found->frameInWindow();
  Point from{area.x + area.width / 2, area.y + found->contentInset().top + 10};
  // A header 60 points high gives a drag of 280 points. The result says the drag was made, not
  // that a refresh began.
  drag(from, {from.x, from.y + 4 * found->header().height() + 40});
  return true;
}

bool ScreenHarness::tapFooter(std::string_view selector) {
  ListView* found = list(selector);
  if (!found || !found->isFooterShown()) return false;
  return tapView(found->footer());
}

bool ScreenHarness::scrollList(std::string_view selector, Points dy) {
  ListView* found = list(selector);
  if (!found || !found->window()) return false;
  Rect area = found->frameInWindow();
  // Leaves 30 points free at each end of a list taller than 80: at height 600 a drag is at most
  // 540, so a dy of 1200 becomes 540, 540 and 120.
  Points step = std::max<Points>(20, area.height - 60);
  Point centre = area.center();
  for (Points left = dy; std::abs(left) > 0.5;) {
    Points move = std::clamp(left, -step, step);
    drag({centre.x, centre.y + move / 2}, {centre.x, centre.y - move / 2});
    // The next touch would otherwise land while the content is still moving.
    advance(ScrollView::settleSeconds);
    left -= move;
  }
  return true;
}

}  // namespace qzv::test
