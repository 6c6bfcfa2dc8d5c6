// What a controller shows in its stack's navigation bar while on top: a
// title (text or a title view), a left and a right button (a picture, a
// text, or a view of its own), and whether the bar is shown at all. The
// stack redraws the bar when the top controller's item changes.
//
// Owned by its controller; main-loop thread only.
#pragma once

#include "platform/ui/text/TextMetrics.h"
#include "platform/ui/view/Color.h"
#include "platform/ui/view/Geometry.h"
#include "platform/ui/view/ImageRef.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qzv {

class View;

enum class BarSide { left, right };

// One bar button. A picture or text button raises "LEFT_TOUCHED" or
// "RIGHT_TOUCHED" to its board when tapped (unless not touchable); a
// custom view handles its own touches.
struct BarButton {
  ImageRef image;
  ImageRef highlightedImage;
  std::string title;
  std::optional<Color> titleColor;  // none: the bar's title colour
  std::optional<Color> highlightedTitleColor;
  std::optional<Font> font;
  Size size;              // 0: 44 x 44 for a picture, 60 x 44 for a text
  Points offsetX = 0;     // moves the button from its place
  std::shared_ptr<View> customView;
  bool touchable = true;
  bool enabled = true;

  static BarButton picture(std::string imageName, Size size = {}) {
    BarButton button;
    button.image = ImageRef::bundle(std::move(imageName));
    button.size = size;
    return button;
  }
  static BarButton text(std::string title, std::optional<Color> color = {}, Size size = {}) {
    BarButton button;
    button.title = std::move(title);
    button.titleColor = color;
    button.size = size;
    return button;
  }
  static BarButton custom(std::shared_ptr<View> view) {
    BarButton button;
    button.customView = std::move(view);
    return button;
  }
};

class NavigationItem {
 public:
  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  const std::shared_ptr<View>& titleView() const { return titleView_; }
  void setTitleView(std::shared_ptr<View> view);

  const std::optional<BarButton>& button(BarSide side) const { return side == BarSide::left ? left_ : right_; }
  void setButton(BarSide side, std::optional<BarButton> button);

  bool isBarHidden() const { return barHidden_; }
  void setBarHidden(bool hidden);

  // Called after every change (the stack showing this item listens).
  void setChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

 private:
  void changed() {
    if (listener_) listener_();
  }

  std::string title_;
  std::shared_ptr<View> titleView_;
  std::optional<BarButton> left_;
  std::optional<BarButton> right_;
  bool barHidden_ = true;
  std::function<void()> listener_;
};

}  // namespace qzv
