/*
 * Covers the whole screen with a clear overlay whose child, the real panel, holds the toolbar and
 * the wheel and slides over the bottom edge. show() sizes the overlay, lays it out, parks the
 * panel below the screen and animates it up; close() runs the reverse and removes the overlay when
 * the animation completes. showing_ guards both against repeated calls and tells layoutSubviews()
 * which resting place is due.
 */
#include "platform/ui/wheel/WheelPanel.h"

#include "platform/core/Application.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/wheel/WheelPicker.h"
#include "platform/ui/window/Screen.h"
#include "platform/ui/window/Window.h"

namespace qzv {

namespace {
constexpr Points kDoneWidth = 50;
constexpr Color kToolbarColor = Color::rgb(245, 245, 245);
}  // namespace

std::shared_ptr<WheelPanel> WheelPanel::make(Application& app, std::shared_ptr<WheelPicker> wheel,
                                             Points toolbarHeight, std::string doneTitle) {
  auto panel = View::make<WheelPanel>(app, std::move(wheel), toolbarHeight, doneTitle);
  // The constructor creates no child views, so build() has to run before the panel is laid out or
  // shown; construct through make().
  panel->build(std::move(doneTitle));
  return panel;
}

WheelPanel::WheelPanel(Application& app, std::shared_ptr<WheelPicker> wheel, Points toolbarHeight, std::string)
    : app_(app), wheel_(std::move(wheel)), toolbarHeight_(toolbarHeight) {
  declareClass("WheelPanel");
}

void WheelPanel::build(std::string doneTitle) {
  setId("wheelPanel");
  panel_ = View::make<View>();
  panel_->setBackgroundColor(Color::white(1));
  toolbar_ = View::make<View>();
  toolbar_->setId("wheelToolbar");
  toolbar_->setBackgroundColor(kToolbarColor);
  done_ = View::make<Button>();
  done_->setId("wheelDone");
  done_->setTitle(std::move(doneTitle));
  done_->setTitleColor(Color::black());
  done_->mutableStyle().font = Font{"", 16, false};
  done_->mutableStyle().textAlignment = TextAlignment::center;
  done_->addAction(ControlEvent::touchUpInside, [this] {
    // The handler may close the panel and drop the last outside reference, so this one holds it
    // until the handler returns.
    auto keepAlive = shared();
    if (onDone_) onDone_(*this);
  });
  toolbar_->addSubview(done_);
  panel_->addSubview(toolbar_);
  panel_->addSubview(wheel_);
  addSubview(panel_);
}

// With a 40 point toolbar the height is 40 + 182 = 222; on a 568 point high screen the panel rests
// at y 346 when shown and at 568, just off screen, when not.
Rect WheelPanel::panelFrame(bool shown) const {
  Points height = toolbarHeight_ + wheelHeight;
  Points screenHeight = frame().height;
  return {0, shown ? screenHeight - height : screenHeight, frame().width, height};
}

void WheelPanel::show() {
  if (showing_) return;
  showing_ = true;
  // The frame comes first because panelFrame() computes from it.
  setFrame(app_.shared<Screen>().bounds());
  app_.shared<Window>().addOverlay(shared());
  layoutIfNeeded();
  // Layout has just put the panel at its shown place, since showing_ is already true; this moves
  // it back down so the slide has a start.
  panel_->setFrame(panelFrame(false));
  app_.shared<Animator>().run(Animation({.duration = seconds(showSeconds), .curve = AnimationCurve::easeOut})
                                  .frame(panel_, panelFrame(true)));
}

void WheelPanel::close() {
  if (!showing_) return;
  showing_ = false;
  // A weak reference, so the completion callback does not itself keep the panel alive.
  std::weak_ptr<View> self = shared();
  app_.shared<Animator>().run(Animation({.duration = seconds(closeSeconds),
                                         .delay = seconds(closeDelaySeconds),
                                         .curve = AnimationCurve::easeIn})
                                  .frame(panel_, panelFrame(false))
                                  .onComplete([self](bool) {
                                    if (auto panel = self.lock()) panel->removeFromSuperview();
                                  }));
}

bool WheelPanel::pointInside(Point local) const {
  return modal_ ? View::pointInside(local) : panel_->frame().contains(local);
}

void WheelPanel::layoutSubviews() {
  Rect frameNow = panel_->frame();
  // Only a changed width moves the panel. Setting its frame in every pass would disturb a slide
  // that is under way.
  if (frameNow.width != frame().width) panel_->setFrame(panelFrame(showing_));
  Points width = frame().width;
  toolbar_->setFrame({0, 0, width, toolbarHeight_});
  // The button is a 50 point square centred on the toolbar's height: with 40 points its y is -5,
  // so it reaches 5 points past both edges.
  done_->setFrame({width - kDoneWidth, (toolbarHeight_ - kDoneWidth) / 2, kDoneWidth, kDoneWidth});
  wheel_->setFrame({0, toolbarHeight_, width, wheelHeight});
}

}  // namespace qzv
