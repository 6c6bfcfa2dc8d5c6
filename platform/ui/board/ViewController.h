// The base of everything that owns a screenful of views: boards, board
// stacks, the router, and the plain view controllers of the screens that
// are not boards. A controller makes its view on first use (loadView,
// then viewDidLoad), may hold child controllers whose views sit in its
// own, presents other controllers modally over the whole window, and is
// told when it appears and disappears: viewWillAppear / viewDidAppear /
// viewWillDisappear / viewDidDisappear, always in pairs and in that order,
// passed on to the children it shows (visibleChildren()). A presentation
// slides up or cross-dissolves, and either covers the presenter or lies
// over it with the presenter staying on screen.
//
// Notifications: observe() keeps an observation for the controller's life,
// observeWhileLoaded() only while its view exists (it ends when the view is
// dropped); neither is ever removed by hand.
//
// Controllers are owned through shared_ptr by their parent, the window or
// the controller that presents them. Copying is deleted. Main-loop thread only.
#pragma once

#include "platform/core/NotificationCenter.h"
#include "platform/ui/board/NavigationItem.h"
#include "platform/ui/signal/SignalResponder.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qzv {

class Application;
class BoardStack;
class View;
class Window;

// How a presented controller covers the one presenting it.
enum class PresentationStyle {
  // The presenter disappears while covered and appears again on dismissal.
  fullScreen,
  // The presenter stays on screen beneath; it shows through the clear parts
  // of the presented view and gets no appearance changes.
  overCurrentContext,
};

// How a presented controller comes on screen and leaves it when animated.
enum class TransitionStyle { slideUp, crossDissolve };

class ViewController : public SignalResponder {
 public:
  // What the navigation bar's buttons send; answered by leftTouched() and
  // rightTouched(), before any handler of the signal's name.
  static constexpr std::string_view LEFT_TOUCHED = "LEFT_TOUCHED";
  static constexpr std::string_view RIGHT_TOUCHED = "RIGHT_TOUCHED";
  // Push, pop, present and dismiss slide (or fade) for this long when animated.
  static constexpr double transitionSeconds = 0.35;

  explicit ViewController(Application& app);
  ~ViewController() override;

  Application& app() const { return app_; }

  // The view, made on first use.
  const std::shared_ptr<View>& view();
  bool isViewLoaded() const { return view_ != nullptr; }
  // Drops the view (viewWillUnload first); it is made again on next use.
  void unloadView();

  // --- containment
  ViewController* parent() const { return parent_; }
  const std::vector<std::shared_ptr<ViewController>>& children() const { return children_; }
  // The nearest stack this controller is in (itself for a stack), or null.
  BoardStack* stack();
  NavigationItem& navigationItem() { return navigationItem_; }
  const NavigationItem& navigationItem() const { return navigationItem_; }
  // Whether a stack lays this controller's view out under its navigation bar
  // (the default, the view filling the stack) or, when false, below the
  // shown bar. Read whenever the stack lays out.
  bool extendsUnderNavigationBar() const { return extendsUnderNavigationBar_; }
  void setExtendsUnderNavigationBar(bool extends);
  // Makes `child` a child of this controller (taken from its old parent);
  // this controller puts the child's view into its own. The child then
  // appears and disappears with this one (see visibleChildren()).
  void addChild(std::shared_ptr<ViewController> child);
  // Returns the child so a caller can keep it alive a while longer.
  std::shared_ptr<ViewController> removeChild(ViewController& child);

  // --- presentation
  // Shows `controller` over the whole window (above everything this
  // controller's window shows) in the controller's presentation and
  // transition styles; `completion` runs when it is on screen. In the
  // full-screen style the covered controllers disappear.
  void present(std::shared_ptr<ViewController> controller, bool animated, std::function<void()> completion = {});
  // Dismisses what this controller (or the window root it is in) presents,
  // or this controller when it is the one presented, with the transition it
  // came with; `completion` runs when it is gone. Nothing presented:
  // completion runs at once.
  void dismiss(bool animated, std::function<void()> completion = {});
  // How this controller is shown when presented (read by present()):
  // full-screen and sliding up unless set otherwise.
  PresentationStyle presentationStyle() const { return presentationStyle_; }
  void setPresentationStyle(PresentationStyle style) { presentationStyle_ = style; }
  TransitionStyle transitionStyle() const { return transitionStyle_; }
  void setTransitionStyle(TransitionStyle style) { transitionStyle_ = style; }
  // The controller this one presents, or null; and the one presenting it.
  ViewController* presented() const { return presented_.get(); }
  ViewController* presenting() const { return presenting_; }

  // --- kinds: names another subsystem finds this controller by in a stack
  // (BoardStack::lowestOfKind), so that it never names the class
  void addKind(std::string kind) { kinds_.insert(std::move(kind)); }
  bool isOfKind(std::string_view kind) const { return kinds_.find(kind) != kinds_.end(); }

  // --- appearance
  enum class Appearance { disappeared, appearing, appeared, disappearing };
  Appearance appearance() const { return appearance_; }
  bool isVisible() const { return appearance_ == Appearance::appeared || appearance_ == Appearance::appearing; }
  // The window the view is in, or null.
  Window* window() const;

  // For containers, the window and presentations: starts (true: appear,
  // false: disappear) and ends an appearance change of this controller and
  // of the children it shows.
  void beginAppearance(bool appearing, bool animated);
  void endAppearance();

 protected:
  // Calls `handler` for every post of `name` until the controller ends.
  void observe(std::string name, NotificationCenter::Handler handler);
  // Calls `handler` for every post of `name` until the view is dropped.
  void observeWhileLoaded(std::string name, NotificationCenter::Handler handler);
  // Ends every observation; for a board's teardown, before its own parts go.
  void endObservations();

  // The navigation bar's buttons; the base's do nothing.
  virtual void leftTouched() {}
  virtual void rightTouched() {}

  // Makes the view; the default is a plain view of the screen's size.
  virtual std::shared_ptr<View> loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillUnload() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}
  // The children that appear with this controller: all of them by default.
  virtual std::vector<ViewController*> visibleChildren() const;

 private:
  ViewController* presentationHost();
  void dismissPresented(bool animated, std::function<void()> completion);

  Application& app_;
  std::shared_ptr<View> view_;
  ViewController* parent_ = nullptr;
  std::vector<std::shared_ptr<ViewController>> children_;
  std::shared_ptr<ViewController> presented_;
  ViewController* presenting_ = nullptr;
  NavigationItem navigationItem_;
  bool extendsUnderNavigationBar_ = true;
  PresentationStyle presentationStyle_ = PresentationStyle::fullScreen;
  TransitionStyle transitionStyle_ = TransitionStyle::slideUp;
  // The styles the controller presented by this one came with.
  PresentationStyle presentedStyle_ = PresentationStyle::fullScreen;
  TransitionStyle presentedTransition_ = TransitionStyle::slideUp;
  Appearance appearance_ = Appearance::disappeared;
  bool appearanceAnimated_ = false;
  std::set<std::string, std::less<>> kinds_;
  std::vector<Observation> observations_;
  std::vector<Observation> loadedObservations_;
};

}  // namespace qzv
