// The client's window: the one view tree the renderer draws and the one
// place touches and keys come in. Its root view has the screen's size and
// holds, back to front, the root controller's view, the views of presented
// controllers and the overlays (tips, sheets, masks). The window routes a
// touch to the view it hits (View::hitTest) and hands it over to the
// nearest scroll view once the finger moves (the scroll view then drags);
// the gesture recognisers of the touched view and its ancestors see each
// touch first and may take it from the view; typed keys go to the first
// responder.
//
// One per Application (app.shared<Window>()). Main-loop thread only.
#pragma once

#include "platform/ui/view/Touch.h"
#include "platform/ui/view/View.h"

#include <memory>
#include <string_view>

namespace qzv {

class Application;
class GestureRecognizer;
class ScrollView;
class ViewController;

class Window {
 public:
  // Destroyed before the models and services at shutdown (Application::shared).
  static constexpr bool holdsViews = true;
  // Posted (no object) after the first responder changed; keyboards and
  // input bars follow it. firstResponder() tells the new one.
  static constexpr const char* firstResponderChanged = "qzv.window.firstResponderChanged";
  // A finger moving this far is a drag, not a tap.
  static constexpr Points dragThreshold = 10;

  explicit Window(Application& app);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  Application& app() const { return app_; }
  View& rootView() { return *root_; }
  const std::shared_ptr<View>& rootViewPointer() const { return root_; }

  // Installs the root controller (its view fills the window). When the
  // window is visible the old root disappears and the new one appears.
  void setRootViewController(std::shared_ptr<ViewController> controller);
  ViewController* rootViewController() const { return rootController_.get(); }
  // Shows the window: the root controller appears.
  void makeKeyAndVisible();
  bool isVisible() const { return visible_; }

  // A presented controller's view, in front of the earlier ones and behind the overlays.
  void addPresentedView(std::shared_ptr<View> view);
  // A view in front of everything (removed with removeFromSuperview()).
  void addOverlay(std::shared_ptr<View> view);

  // --- input, in window points
  void touchDown(Point location);
  void touchMove(Point location);
  void touchUp(Point location);
  void cancelTouch();
  void typeText(std::string_view text);
  void pressBackspace();
  void pressReturn();

  // --- first responder
  View* firstResponder() const { return firstResponder_.lock().get(); }
  // Makes `view` the first responder, resigning the old one first.
  bool makeFirstResponder(View& view);
  bool resignFirstResponder();
  // Ends all editing in the window.
  void endEditing() { resignFirstResponder(); }

  // Lays out what needs it (before drawing and before tests read frames).
  void layoutIfNeeded() { root_->layoutIfNeeded(); }
  // Told by a view leaving the tree: it drops the first responder and the
  // touch when they are inside it.
  void viewWillLeave(View& view);

 private:
  bool isOverlay(const View& view) const;
  ScrollView* scrollViewFor(View& hit, Point delta) const;
  // The recognisers that watch a touch on `hit`: those of it and of its
  // ancestors, except the ancestors' when `hit` is a control.
  std::vector<std::shared_ptr<GestureRecognizer>> gesturesFor(View& hit) const;
  bool gestureTookTouch() const;

  Application& app_;
  std::shared_ptr<View> root_;
  std::shared_ptr<ViewController> rootController_;
  std::vector<std::weak_ptr<View>> overlays_;
  bool visible_ = false;
  std::weak_ptr<View> firstResponder_;
  std::shared_ptr<View> touched_;
  std::vector<std::shared_ptr<GestureRecognizer>> gestures_;
  bool handedToScroll_ = false;
  Touch touch_;
};

}  // namespace qzv
