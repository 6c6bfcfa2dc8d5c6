/*
 * Rebuilds the bar's contents from the owner's item on each show, and positions them in
 * layoutSubviews. show drops the old views, records the new owner, then adds a title label or
 * title view and up to two buttons. Custom views come from the item and are only lent to the bar,
 * while labels and standard buttons are made anew. Layout reads the item again, so button sizes
 * and offsets come from its current values.
 */
#include "platform/ui/board/NavigationBar.h"

#include "platform/ui/board/NavigationBarAppearance.h"
#include "platform/ui/board/ViewController.h"

namespace qzv {

namespace {
constexpr Points kSideInset = 5;
constexpr Points kBarHeight = NavigationBar::height - NavigationBar::statusBarHeight;

// A custom view with no size given uses its own frame size. Otherwise both dimensions must be
// positive to count: a titled button of size {80, 0} falls back to 60 x 44.
Size sizeOf(const BarButton& button) {
  if (button.customView && button.size == Size{}) return button.customView->frame().size();
  if (button.size.width > 0 && button.size.height > 0) return button.size;
  return button.title.empty() ? Size{44, 44} : Size{60, 44};
}
}  // namespace

NavigationBar::NavigationBar(const NavigationBarAppearance& appearance) : appearance_(appearance) {
  declareClass("NavigationBar");
  setHidden(true);
}

void NavigationBar::show(ViewController* owner) {
  // Custom views can outlive their time on the bar because the item also holds them, so they are
  // detached and their owner cleared before being let go.
  for (auto* part : {&titleView_, &left_, &right_})
    if (*part) {
      (*part)->removeFromSuperview();
      (*part)->setOwner(nullptr);
      part->reset();
    }
  if (title_) title_->removeFromSuperview();
  title_.reset();
  // Must be set before makeButton runs, since that reads owner_ for the tap target and for custom
  // views.
  owner_ = owner;
  setBackgroundColor(appearance_.barColor);
  if (!owner || owner->navigationItem().isBarHidden()) {
    setHidden(true);
    return;
  }
  setHidden(false);
  const NavigationItem& item = owner->navigationItem();
  if (item.titleView()) {
    titleView_ = item.titleView();
    titleView_->setOwner(owner);
    addSubview(titleView_);
  } else {
    title_ = View::make<Label>();
    title_->setText(item.title());
    title_->mutableStyle().font = appearance_.titleFont;
    title_->mutableStyle().textColor = appearance_.titleColor;
    title_->mutableStyle().textAlignment = TextAlignment::center;
    addSubview(title_);
  }
  for (BarSide side : {BarSide::left, BarSide::right})
    if (const auto& button = item.button(side)) (side == BarSide::left ? left_ : right_) = makeButton(*button, side);
  setNeedsLayout();
}

std::shared_ptr<View> NavigationBar::makeButton(const BarButton& item, BarSide side) {
  std::shared_ptr<View> view = item.customView;
  if (!view) {
    auto button = View::make<Button>();
    // Scripts and tests find the bar's own buttons by these ids.
    button->setId(side == BarSide::left ? "navLeft" : "navRight");
    button->setImage(item.image, ControlState::normal);
    if (!item.highlightedImage.empty()) button->setImage(item.highlightedImage, ControlState::highlighted);
    button->setTitle(item.title);
    button->setTitleColor(item.titleColor.value_or(appearance_.titleColor));
    if (item.highlightedTitleColor) button->setTitleColor(*item.highlightedTitleColor, ControlState::highlighted);
    button->mutableStyle().font = item.font.value_or(Font{"", 15, false});
    button->mutableStyle().textAlignment = TextAlignment::center;
    button->mutableStyle().contentMode = ContentMode::center;
    button->setEnabled(item.enabled);
    button->setUserInteractionEnabled(item.touchable);
    // The action captures the controller this button was built for rather than reading owner_,
    // which a later show changes.
    ViewController* owner = owner_;
    const std::string_view name = side == BarSide::left ? ViewController::LEFT_TOUCHED : ViewController::RIGHT_TOUCHED;
    button->addAction(ControlEvent::touchUpInside, owner->guarded([owner, name] {
      ViewSignal signal("NavigationBar", std::string(name));
      owner->receive(signal);
    }));
    view = button;
  }
  if (item.customView) view->setOwner(owner_);
  addSubview(view);
  // Uses the bar's present width; layoutSubviews places the button again when the bar is laid out.
  place(view, item, side);
  return view;
}

// On a bar 320 wide, a 44 x 44 right button gets x 320 - 5 - 44 = 271 and y 20; a height of 30
// gives y 20 + (44 - 30) / 2 = 27. offsetX is added last, so a positive value moves either side's
// button to the right.
void NavigationBar::place(const std::shared_ptr<View>& view, const BarButton& button, BarSide side) {
  Size size = sizeOf(button);
  Points x = side == BarSide::left ? kSideInset : frame().width - kSideInset - size.width;
  Points y = statusBarHeight + (kBarHeight - size.height) / 2;
  view->setFrame({x + button.offsetX, y, size.width, size.height});
}

void NavigationBar::layoutSubviews() {
  View::layoutSubviews();
  // Both sides reserve the wider button's space to keep the title centred: widths 44 and 60 give
  // max(49, 65) = 65, leaving a title 190 wide on a bar of 320.
  Points sides = 0;
  if (owner_) {
    const NavigationItem& item = owner_->navigationItem();
    for (BarSide side : {BarSide::left, BarSide::right})
      if (const auto& button = item.button(side); button && buttonView(side)) {
        place(buttonView(side), *button, side);
        sides = std::max(sides, sizeOf(*button).width + kSideInset);
      }
  }
  if (title_) title_->setFrame({sides, statusBarHeight, frame().width - 2 * sides, kBarHeight});
  if (titleView_) {
    Size size = titleView_->frame().size();
    // A title view keeps its own size; a missing width fills the space between the buttons, and a
    // missing height fills the bar below the status area.
    if (size.width <= 0) size.width = frame().width - 2 * sides;
    if (size.height <= 0) size.height = kBarHeight;
    titleView_->setFrame({(frame().width - size.width) / 2, statusBarHeight + (kBarHeight - size.height) / 2,
                          size.width, size.height});
  }
}

}  // namespace qzv
