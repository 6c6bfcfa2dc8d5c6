// The base of the gesture recognisers (tap, long press, pan, swipe). A
// recogniser added to a view watches every touch that lands on the view
// or inside it (the window hands them over before the touched view gets
// them), except touches on a control inside it, which keeps its own taps.
// When it recognises its gesture it runs its action: once for a discrete
// gesture (state recognized), at began, changed and ended (or cancelled)
// for a continuous one. With cancelsTouchesInView (the default) the
// touched view then gets touchCancelled and no more of that touch.
//
// Owned by its view (View::addGestureRecognizer). Main-loop thread only.
#pragma once

#include "platform/ui/view/Touch.h"

#include <functional>
#include <memory>

namespace qzv {

class View;

enum class GestureState { possible, began, changed, ended, cancelled, failed, recognized };

class GestureRecognizer {
 public:
  using Action = std::function<void(GestureRecognizer&)>;

  explicit GestureRecognizer(Action action);
  virtual ~GestureRecognizer() = default;
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  GestureState state() const { return state_; }
  View* view() const { return view_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool cancelsTouchesInView() const { return cancelsTouches_; }
  void setCancelsTouchesInView(bool cancels) { cancelsTouches_ = cancels; }
  // Where the touch is (or ended), in the view's coordinates.
  Point location() const;

  // --- from the window, for each touch it hands over
  void handleBegan(const Touch& touch);
  void handleMoved(const Touch& touch);
  void handleEnded(const Touch& touch);
  void handleCancelled(const Touch& touch);
  // Whether the gesture has taken the touch from the touched view.
  bool hasTakenTouch() const;

  // Set by View::addGestureRecognizer.
  void attach(View* view) { view_ = view; }

 protected:
  virtual void began(const Touch&) {}
  virtual void moved(const Touch&) {}
  virtual void ended(const Touch&) {}
  virtual void cancelled(const Touch&);
  // Moves to `state` and runs the action for the states it reports.
  void setState(GestureState state);
  const Touch& touch() const { return touch_; }

 private:
  Action action_;
  View* view_ = nullptr;
  bool enabled_ = true;
  bool cancelsTouches_ = true;
  GestureState state_ = GestureState::possible;
  Touch touch_;
};

}  // namespace qzv
