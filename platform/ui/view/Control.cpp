/*
 * Turns touches into control events and the flags that state() ranks. touchBegan() starts
 * tracking, touchMoved() reports crossings of the control's edge, and touchEnded() or
 * touchCancelled() stops it; without a tracked start, moves and ends are ignored. sendActions()
 * runs the matching actions in the order they were added.
 */
#include "platform/ui/view/Control.h"

namespace qzv {

Control::Control() { declareClass("Control"); }

void Control::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) highlighted_ = false;
}

ControlState Control::state() const {
  if (!enabled_) return ControlState::disabled;
  if (highlighted_) return ControlState::highlighted;
  if (selected_) return ControlState::selected;
  return ControlState::normal;
}

void Control::addAction(ControlEvent event, std::function<void()> action) {
  actions_.emplace_back(event, std::move(action));
}

void Control::sendActions(ControlEvent event) {
  // An action may add actions or drop this control; run a copy.
  auto actions = actions_;
  for (auto& [when, action] : actions)
    if (when == event) action();
}

bool Control::inside(const Touch& touch) const {
  return pointInside(convertFromWindow(touch.location));
}

void Control::touchBegan(const Touch&) {
  if (!enabled_) return;
  tracking_ = true;
  wasInside_ = true;
  highlighted_ = true;
  sendActions(ControlEvent::touchDown);
}

void Control::touchMoved(const Touch& touch) {
  if (!tracking_) return;
  bool now = inside(touch);
  // Reports crossings, not positions: moves that are inside, outside, outside send a single
  // touchDragExit, at the second.
  if (now == wasInside_) return;
  wasInside_ = now;
  highlighted_ = now;
  sendActions(now ? ControlEvent::touchDragEnter : ControlEvent::touchDragExit);
}

void Control::touchEnded(const Touch& touch) {
  if (!tracking_) return;
  tracking_ = false;
  highlighted_ = false;
  // An action may drop the control's last owner; this reference keeps it alive until
  // touchUpInside() has run too.
  auto keepAlive = weak_from_this().lock();
  if (inside(touch)) {
    sendActions(ControlEvent::touchUpInside);
    touchUpInside(touch);
  } else {
    sendActions(ControlEvent::touchUpOutside);
  }
}

void Control::touchCancelled(const Touch&) {
  tracking_ = false;
  highlighted_ = false;
}

}  // namespace qzv
