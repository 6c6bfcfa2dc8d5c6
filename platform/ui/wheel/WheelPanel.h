// A wheel in a panel at the bottom of the window, under a toolbar with a
// done button on its right: slides up when shown; the done button runs the
// done handler; close() slides it out (closeSeconds, ease-in, after
// closeDelaySeconds) and removes it. While it shows, a clear backdrop
// over the rest of the window takes the touches (the panel is modal), unless
// setModal(false): then touches outside the panel reach what lies below.
//
// The window keeps a shown panel until it is removed. Made with
// WheelPanel::make; main-loop thread only.
#pragma once

#include "platform/ui/view/View.h"

#include <functional>
#include <memory>
#include <string>

namespace qzv {

class Application;
class Button;
class WheelPicker;

class WheelPanel : public View {
 public:
  static constexpr double showSeconds = 0.25;
  static constexpr double closeSeconds = 0.5;
  static constexpr double closeDelaySeconds = 0.1;
  static constexpr Points wheelHeight = 182;

  static std::shared_ptr<WheelPanel> make(Application& app, std::shared_ptr<WheelPicker> wheel,
                                          Points toolbarHeight = 40, std::string doneTitle = "确定");
  WheelPanel(Application& app, std::shared_ptr<WheelPicker> wheel, Points toolbarHeight, std::string doneTitle);

  WheelPicker& wheel() const { return *wheel_; }
  Button& doneButton() const { return *done_; }
  void setDoneHandler(std::function<void(WheelPanel&)> handler) { onDone_ = std::move(handler); }

  void show();
  void close();
  bool isShowing() const { return showing_; }
  void setModal(bool modal) { modal_ = modal; }

  bool pointInside(Point local) const override;

  void layoutSubviews() override;

 private:
  void build(std::string doneTitle);
  Rect panelFrame(bool shown) const;

  Application& app_;
  std::shared_ptr<WheelPicker> wheel_;
  Points toolbarHeight_;
  std::shared_ptr<View> panel_;
  std::shared_ptr<View> toolbar_;
  std::shared_ptr<Button> done_;
  std::function<void(WheelPanel&)> onDone_;
  bool showing_ = false;
  bool modal_ = true;
};

}  // namespace qzv
