// The base of everything that owns a screenful of views: boards, board
// stacks, the router, and the plain view controllers of the screens that
// are not boards. A controller makes its view on first use (loadView,
// then viewDidLoad), may hold child controllers whose views sit in its
// own, presents other controllers modally over the whole window, and is
// told when it appears and disappears: viewWillAppear / viewDidAppear /
// viewWillDisappear / viewDidDisappear, always in pairs and in that order,
// passed on to the children it shows (visibleChildren()).
//
// Controllers are owned through shared_ptr by their parent, the window or
// the controller that presents them. Copying is deleted. Main-loop thread only.
#pragma once

#include "platform/ui/board/NavigationItem.h"
#include "platform/ui/signal/SignalResponder.h"

#include <functional>
#include <memory>
#include <vector>

namespace qzv {

class Application;
class BoardStack;
class View;
class Window;

class ViewController : public SignalResponder {
 public:
  // Push, pop, present and dismiss slide for this long when animated.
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
  // Makes `child` a child of this controller (taken from its old parent);
  // this controller puts the child's view into its own. The child then
  // appears and disappears with this one (see visibleChildren()).
  void addChild(std::shared_ptr<ViewController> child);
  // Returns the child so a caller can keep it alive a while longer.
  std::shared_ptr<ViewController> removeChild(ViewController& child);

  // --- presentation
  // Shows `controller` over the whole window (above everything this
  // controller's window shows), sliding up when animated; `completion` runs
  // when it is on screen. The covered controllers disappear.
  void present(std::shared_ptr<ViewController> controller, bool animated, std::function<void()> completion = {});
  // Dismisses what this controller (or the window root it is in) presents,
  // or this controller when it is the one presented; `completion` runs when
  // it is gone. Nothing presented: completion runs at once.
  void dismiss(bool animated, std::function<void()> completion = {});
  // The controller this one presents, or null; and the one presenting it.
  ViewController* presented() const { return presented_.get(); }
  ViewController* presenting() const { return presenting_; }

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
  Appearance appearance_ = Appearance::disappeared;
  bool appearanceAnimated_ = false;
};

}  // namespace qzv
