// The keyboard of the window. It follows the window's first responder:
// when a text input becomes first responder the keyboard (or the input's
// own input view, at that view's height) rises from the bottom of the
// screen; when the input resigns it goes down; when another input with a
// keyboard of another height takes over, its frame changes. Each move
// posts notifications whose object is a KeyboardInfo:
//   willShow (and willChangeFrame) at once, didShow when the rise ends;
//   willHide (and willChangeFrame) at once, didHide when it is down;
//   willChangeFrame alone when it changes height while shown.
// The keyboard is defaultHeight high and moves for duration seconds. The
// drawn keyboard takes no touches itself; views a screen adds to
// keyboardView() (a done key over the number pad) do.
//
// One per Application (app.shared<KeyboardMonitor>()); made at start-up
// (or by the first screen that observes it). Main-loop thread only.
#pragma once

#include "platform/core/MainLoop.h"
#include "platform/core/Observation.h"
#include "platform/ui/keyboard/KeyboardInfo.h"

#include <memory>

namespace qzv {

class Application;
class View;

class KeyboardMonitor {
 public:
  // Destroyed before the models and services at shutdown (Application::shared).
  static constexpr bool holdsViews = true;
  static constexpr const char* willShowNotification = "qzv.keyboard.willShow";
  static constexpr const char* didShowNotification = "qzv.keyboard.didShow";
  static constexpr const char* willHideNotification = "qzv.keyboard.willHide";
  static constexpr const char* didHideNotification = "qzv.keyboard.didHide";
  static constexpr const char* willChangeFrameNotification = "qzv.keyboard.willChangeFrame";
  static constexpr Points defaultHeight = 216;
  static constexpr double duration = 0.25;

  explicit KeyboardMonitor(Application& app);
  ~KeyboardMonitor();
  KeyboardMonitor(const KeyboardMonitor&) = delete;
  KeyboardMonitor& operator=(const KeyboardMonitor&) = delete;

  // Whether the keyboard is up (or rising).
  bool isShown() const { return shown_; }
  // Its frame in window points when up; empty when down.
  Rect frame() const;
  Points height() const { return shown_ ? height_ : 0; }
  // The view that stands for the keyboard while it is up, or null.
  View* keyboardView() const { return keyboard_.get(); }

  // Ends all editing in the window: the first responder resigns and the keyboard goes down.
  void endEditing();

 private:
  void firstResponderChanged();
  void post(const char* name, const KeyboardInfo& info);
  void show(Points height, std::shared_ptr<View> inputView);
  void hide();

  Application& app_;
  bool shown_ = false;
  Points height_ = 0;
  std::shared_ptr<View> keyboard_;
  std::shared_ptr<View> inputView_;
  TimerId pending_ = 0;
  bool checkPosted_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Observation responderChanges_;
};

}  // namespace qzv
