// A heads-up panel: a rounded dark box with a spinner and a label
// (indeterminate) or the label alone (text), centred in its superview and
// moved by yOffset. show() and hide() fade it in and out over fadeSeconds
// when animated; hide(animated, delay) hides it after `delay` seconds;
// with removeFromSuperviewOnHide it leaves the tree once hidden. It fills
// its superview: with touches enabled it takes every touch on it while it
// shows (a modal spinner), otherwise touches pass through.
//
// Owned by its superview (View::make<ProgressHud>(app)). Main-loop thread only.
#pragma once

#include "platform/core/MainLoop.h"
#include "platform/ui/view/View.h"

#include <memory>
#include <string>

namespace qzv {

class Application;
class ActivitySpinner;
class Label;

enum class HudMode { indeterminate, text };

class ProgressHud : public View {
 public:
  static constexpr double fadeSeconds = 0.3;

  explicit ProgressHud(Application& app);
  ~ProgressHud() override;

  HudMode mode() const { return mode_; }
  void setMode(HudMode mode);
  const std::string& labelText() const;
  void setLabelText(std::string text);
  // Space between the box's edge and its content.
  void setMargin(Points margin) { margin_ = margin; setNeedsLayout(); }
  Points margin() const { return margin_; }
  // Moves the box down (negative: up) from the centre.
  void setYOffset(Points offset) { yOffset_ = offset; setNeedsLayout(); }
  Points yOffset() const { return yOffset_; }
  void setRemoveFromSuperviewOnHide(bool remove) { removeOnHide_ = remove; }

  // Fills the superview and shows; call after adding it.
  void show(bool animated);
  void hide(bool animated);
  void hide(bool animated, double delaySeconds);
  bool isShowing() const { return showing_; }
  // The box in the HUD's coordinates (for the renderer and tests).
  Rect boxFrame() const;

  View* hitTest(Point local) override;
  void layoutSubviews() override;

 private:
  void finishHide();

  Application& app_;
  HudMode mode_ = HudMode::indeterminate;
  Points margin_ = 20;
  Points yOffset_ = 0;
  bool removeOnHide_ = false;
  bool showing_ = false;
  std::shared_ptr<View> box_;
  std::shared_ptr<ActivitySpinner> spinner_;
  std::shared_ptr<Label> label_;
  TimerId hideTimer_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
