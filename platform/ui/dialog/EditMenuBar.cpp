/*
 * Puts the shared edit menu on screen as a full-screen transparent layer holding a small bar of
 * buttons. The items live in EditMenu, and this view keeps that object's visible flag in step:
 * show() sets it and close() clears it. An item tap and a tap elsewhere both end in close(), the
 * former then running the item.
 */
#include "platform/ui/dialog/EditMenuBar.h"

#include "platform/core/Application.h"
#include "platform/device/EditMenu.h"
#include "platform/ui/tips/TextMeasure.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/window/Screen.h"
#include "platform/ui/window/Window.h"

#include <algorithm>
#include <cmath>

namespace qzv {

namespace {
constexpr Points kItemPadding = 12;
constexpr Points kGap = 6;

// The window's view tree is the sole record of the shown bar, so no separate pointer can go stale.
EditMenuBar* shownBar(Application& app) {
  for (const auto& layer : app.shared<Window>().rootView().subviews())
    if (auto* bar = dynamic_cast<EditMenuBar*>(layer.get())) return bar;
  return nullptr;
}
}  // namespace

std::shared_ptr<EditMenuBar> EditMenuBar::show(Application& app, Rect target) {
  // Comes before the empty check, so an old bar goes away even when null is returned, and before
  // setVisible(true), which its close() would otherwise undo.
  hide(app);
  EditMenu& menu = app.shared<EditMenu>();
  if (menu.items().empty()) return nullptr;
  auto bar = View::make<EditMenuBar>(app);
  bar->build(target);
  menu.setTargetRect({target.x, target.y, target.width, target.height});
  menu.setVisible(true);
  app.shared<Window>().addOverlay(bar);
  return bar;
}

void EditMenuBar::hide(Application& app) {
  if (EditMenuBar* bar = shownBar(app)) bar->close();
}

EditMenuBar::EditMenuBar(Application& app) : app_(app) {
  declareClass("EditMenuBar");
  setId("editMenu");
}

Rect EditMenuBar::barFrame() const { return bar_ ? bar_->frame() : Rect{}; }

void EditMenuBar::build(Rect target) {
  Rect screen = app_.shared<Screen>().bounds();
  setFrame(screen);
  bar_ = View::make<View>();
  bar_->setBackgroundColor(Color::white(0.1, 0.9));
  bar_->mutableStyle().cornerRadius = 6;
  Points x = 0;
  for (const EditMenuItem& item : app_.shared<EditMenu>().items()) {
    auto button = View::make<Button>();
    button->setId("editMenu-" + item.title);
    button->setTitle(item.title);
    button->setTitleColor(Color::white(1));
    button->mutableStyle().font = Font{"", 14, false};
    button->mutableStyle().textAlignment = TextAlignment::center;
    Points width = std::ceil(TextMeasure::of(app_).sizeOf(item.title, button->style().font).width) + 2 * kItemPadding;
    button->setFrame({x, 0, width, barHeight});
    std::string title = item.title;
    button->addAction(ControlEvent::touchUpInside, [this, title] {
      // close() can free this view along with the button whose action is running, so a reference
      // is held until the item has run.
      auto keepAlive = shared();
      Application& app = app_;
      close();
      app.shared<EditMenu>().choose(title);
    });
    bar_->addSubview(button);
    x += width;
  }
  // Centres the bar on the target but keeps 4 points from the screen edges: on a 320 wide screen,
  // a 100 wide bar aimed at x 300 wants 250 and gets 216. The inner max() keeps the upper limit
  // from falling under 4, which std::clamp requires.
  Points left = std::clamp(target.center().x - x / 2, Points{4}, std::max<Points>(4, screen.width - x - 4));
  Points top = target.y - barHeight - kGap;
  // A target at y 62 gives top 20 and keeps the bar above; at y 50 top would be 8, so it goes
  // below.
  if (top < 20) top = target.maxY() + kGap;
  bar_->setFrame({left, top, x, barHeight});
  addSubview(bar_);
}

void EditMenuBar::close() {
  app_.shared<EditMenu>().setVisible(false);
  removeFromSuperview();
}

void EditMenuBar::touchEnded(const Touch&) { close(); }

}  // namespace qzv
