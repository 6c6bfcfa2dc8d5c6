// A navigation stack of boards and plain view controllers: push, pop, pop
// to a given controller, pop to the first, and queries on what it holds.
// The top controller's view fills the stack with the navigation bar over
// its top, or starts below the shown bar when the controller does not
// extend under it; the bar shows the top's NavigationItem. Animated pushes
// and pops slide for transitionSeconds on the main loop; the covered and the
// new top get their appearance changes (will... at once, did... when the
// slide ends) while the stack is on screen. A popped controller is released
// when the slide ends (a board then unloads, unless someone else keeps it).
// Whenever a board is about to appear on top (pushed, uncovered, or the
// stack itself appearing), the stack applies the board's tab-bar wish
// through the Application's RootBoard.
//
// Owned by the router, the window or the controller presenting it. Main-loop
// thread only.
#pragma once

#include "platform/ui/board/NavigationBar.h"
#include "platform/ui/board/ViewController.h"

#include <memory>
#include <string_view>

namespace qzv {

class BoardStack : public ViewController {
 public:
  // A stack whose first controller is `first`.
  static std::shared_ptr<BoardStack> make(Application& app, std::shared_ptr<ViewController> first);

  explicit BoardStack(Application& app);

  // Puts `controller` on top.
  void push(std::shared_ptr<ViewController> controller, bool animated = true);
  // Takes the top off; the first controller always stays.
  void pop(bool animated = true);
  // Pops everything above `target`; nothing when the stack does not hold it.
  void popTo(ViewController& target, bool animated = true);
  void popToFirst(bool animated = true);

  ViewController* top() const;
  ViewController* first() const;
  std::size_t depth() const { return children().size(); }
  // Whether the stack holds `controller`, or a controller of class `className`.
  bool holds(const ViewController& controller) const;
  bool holds(std::string_view className) const;
  // The lowest (first pushed) and the highest controller of a class, or null.
  ViewController* lowest(std::string_view className) const;
  ViewController* highest(std::string_view className) const;
  // The lowest and the highest controller tagged with `kind`
  // (ViewController::addKind), or null.
  ViewController* lowestOfKind(std::string_view kind) const;
  ViewController* highestOfKind(std::string_view kind) const;

  NavigationBar& navigationBar();

 protected:
  std::shared_ptr<View> loadView() override;
  std::vector<ViewController*> visibleChildren() const override;
  void viewWillAppear(bool animated) override;

 private:
  // Moves from `from` to the new top, sliding forward (push) or back (pop),
  // then releases `released`.
  void transition(ViewController* from, bool forward, bool animated,
                  std::vector<std::shared_ptr<ViewController>> released);
  void showTopItem();
  // Shows or hides the root board's tab bar as `controller` (a Board) asks.
  void applyTabbar(ViewController& controller);
  // Where `controller`'s view goes in a stack of `bounds`.
  static Rect contentFrame(const ViewController& controller, Rect bounds);

  std::shared_ptr<NavigationBar> bar_;
};

}  // namespace qzv
