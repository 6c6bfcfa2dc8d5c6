// The navigation bar of a board stack: 64 points at the top of the screen
// (20 of status bar, 44 of bar) showing the top controller's
// NavigationItem: the title or title view in the middle, a left and a
// right button. A tap on a picture or text button raises "LEFT_TOUCHED" or
// "RIGHT_TOUCHED" to the controller whose item it shows. Hidden while that
// item hides the bar.
//
// Owned by its stack; main-loop thread only.
#pragma once

#include "platform/ui/board/NavigationItem.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/Label.h"

#include <memory>

namespace qzv {

class ViewController;
struct NavigationBarAppearance;

class NavigationBar : public View {
 public:
  static constexpr Points height = 64;
  static constexpr Points statusBarHeight = 20;

  explicit NavigationBar(const NavigationBarAppearance& appearance);

  // Shows `owner`'s item (null: an empty, hidden bar).
  void show(ViewController* owner);
  ViewController* owner() const { return owner_; }

  // What is on the bar now (for the renderer and tests).
  const std::shared_ptr<Label>& titleLabel() const { return title_; }
  const std::shared_ptr<View>& titleView() const { return titleView_; }
  // The view standing for a side's button, or null when there is none.
  const std::shared_ptr<View>& buttonView(BarSide side) const { return side == BarSide::left ? left_ : right_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<View> makeButton(const BarButton& button, BarSide side);
  void place(const std::shared_ptr<View>& view, const BarButton& button, BarSide side);

  const NavigationBarAppearance& appearance_;
  ViewController* owner_ = nullptr;
  std::shared_ptr<Label> title_;
  std::shared_ptr<View> titleView_;
  std::shared_ptr<View> left_;
  std::shared_ptr<View> right_;
};

}  // namespace qzv
