// The base of the instant-messaging list screens: a plain screen in a
// navigation stack whose content starts below the navigation bar. It also
// gives its subclasses the 44 × 44 "back.png" button that pops the screen,
// and lays their views out (layoutViews) whenever its view's size changes.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/ViewController.h"

namespace qzv {

class BaseViewController : public ViewController {
 public:
  static constexpr std::string_view declaredClass = "BaseViewController";
  explicit BaseViewController(Application& app);

 protected:
  std::shared_ptr<View> loadView() override;
  // Places the subviews in the view's bounds; runs at each layout of the view.
  virtual void layoutViews() {}
  // Puts the back button into the left place of the bar.
  void showBackButton();
  // Pops this screen off its stack (animated); nothing outside a stack.
  void goBack(bool animated = true);
  // What the back button does; goBack unless a screen closes otherwise.
  virtual void backAction() { goBack(); }
  void leftTouched() override { backAction(); }
};

}  // namespace qzv
