// The base of the views a person operates (buttons, switches, sliders,
// page indicators, text inputs): enabled, selected and highlighted flags
// and actions run at control events. A touch that goes down on a control
// highlights it; lifting inside runs touchUpInside, outside touchUpOutside;
// a disabled control takes touches and ignores them.
//
// Owned by its superview; main-loop thread only.
#pragma once

#include "platform/ui/view/View.h"

#include <functional>
#include <vector>

namespace qzv {

enum class ControlEvent {
  touchDown,
  touchUpInside,
  touchUpOutside,
  touchDragEnter,
  touchDragExit,
  valueChanged,
  editingDidBegin,
  editingChanged,
  editingDidEnd,
};

// The state a control draws: disabled, else highlighted, else selected, else normal.
enum class ControlState { normal, highlighted, selected, disabled };

class Control : public View {
 public:
  Control();

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  void setSelected(bool selected) { selected_ = selected; }
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
  ControlState state() const;

  // Runs `action` at every later `event`, after the earlier actions.
  void addAction(ControlEvent event, std::function<void()> action);
  void sendActions(ControlEvent event);

  void touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;
  void touchCancelled(const Touch& touch) override;

 protected:
  // The tap of a control: lifted inside after going down inside.
  virtual void touchUpInside(const Touch&) {}
  bool isTracking() const { return tracking_; }

 private:
  bool inside(const Touch& touch) const;

  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool tracking_ = false;
  bool wasInside_ = false;
  std::vector<std::pair<ControlEvent, std::function<void()>>> actions_;
};

}  // namespace qzv
