/*
 * Draws one table row and turns raw touches into taps and swipes, which it reports to the table it
 * was given. It decides nothing about selection or deletion itself: the table answers through
 * setSelected and showDelete, and layoutSubviews then slides content_ aside to uncover the delete
 * button. With no table set, as after recycling, taps and swipes have no effect.
 */
#include "platform/ui/table/TableViewCell.h"

#include "platform/ui/gesture/SwipeGesture.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"

namespace qzv {

namespace {
constexpr Points kInset = 15;
constexpr Points kAccessoryWidth = 30;
constexpr Points kTapSlop = 10;
constexpr Color kSelected = Color::rgb(217, 217, 217);
}  // namespace

TableViewCell::TableViewCell(TableCellStyle style, std::string reuseIdentifier)
    : style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {
  declareClass("TableViewCell");
  setBackgroundColor(Color::white(1));
  content_ = View::make<View>();
  content_->setId("contentView");
  image_ = View::make<ImageView>();
  image_->setId("imageView");
  text_ = View::make<Label>();
  text_->setId("textLabel");
  text_->mutableStyle().font = Font{"", 16, false};
  detail_ = View::make<Label>();
  detail_->setId("detailTextLabel");
  detail_->mutableStyle().font = Font{"", style == TableCellStyle::subtitle ? 12.0 : 16.0, false};
  detail_->mutableStyle().textColor = Color::white(0.5);
  if (style == TableCellStyle::value1) detail_->mutableStyle().textAlignment = TextAlignment::right;
  accessoryMark_ = View::make<Label>();
  accessoryMark_->mutableStyle().textAlignment = TextAlignment::center;
  accessoryMark_->mutableStyle().font = Font{"", 18, false};
  delete_ = View::make<Button>();
  delete_->setId("deleteButton");
  delete_->setTitle("删除");
  delete_->setTitleColor(Color::white(1));
  delete_->setBackgroundColor(Color::rgb(255, 59, 48));
  delete_->mutableStyle().textAlignment = TextAlignment::center;
  delete_->setHidden(true);
  delete_->addAction(ControlEvent::touchUpInside, [this] {
    if (table_) table_->cellDeleteTapped(*this);
  });
  for (const auto& view : {std::static_pointer_cast<View>(image_), std::static_pointer_cast<View>(text_),
                           std::static_pointer_cast<View>(detail_), std::static_pointer_cast<View>(accessoryMark_)})
    content_->addSubview(view);
  // Added before content_, so the button lies behind it and shows only where the content has slid
  // away.
  addSubview(delete_);
  addSubview(content_);
  // A recognizer for each direction; both report to cellSwiped, where left may open the delete
  // button and right closes it.
  for (bool left : {true, false})
    addGestureRecognizer(std::make_shared<SwipeGesture>(
        [this, left](GestureRecognizer&) {
          if (table_) table_->cellSwiped(*this, left);
        },
        left ? SwipeDirection::left : SwipeDirection::right));
}

void TableViewCell::setAccessory(TableCellAccessory accessory) {
  accessory_ = accessory;
  accessoryMark_->setText(accessory == TableCellAccessory::disclosure ? "›"
                          : accessory == TableCellAccessory::checkmark ? "✓"
                                                                        : "");
  accessoryMark_->mutableStyle().textColor =
      accessory == TableCellAccessory::checkmark ? Color::rgb(0, 122, 255) : Color::white(0.7);
  setNeedsLayout();
}

void TableViewCell::setSelected(bool selected, bool) {
  selected_ = selected;
  // Clearing the content's colour lets the cell's own white background show through.
  content_->setBackgroundColor(selected ? std::optional<Color>(kSelected) : std::nullopt);
}

void TableViewCell::showDelete(bool shown) {
  if (shown == showingDelete_) return;
  showingDelete_ = shown;
  delete_->setHidden(!shown);
  setNeedsLayout();
}

// Only the table's marks and the alpha are reset. Texts, image and accessory keep their old
// values, so the data source must set each of them on a dequeued cell.
void TableViewCell::prepareForReuse() {
  setSelected(false, false);
  showDelete(false);
  setAlpha(1);
}

// In a 320 by 44 cell with a disclosure mark the text may run to 290. Without an image it starts
// at 15 and is 275 wide; with one, the image is 28 square, the text starts at 48 and is 242 wide,
// which value1 splits into two halves of 121.
void TableViewCell::layoutSubviews() {
  Points width = frame().width;
  Points height = frame().height;
  Points shift = showingDelete_ ? deleteButtonWidth : 0;
  content_->setFrame({-shift, 0, width, height});
  delete_->setFrame({width - deleteButtonWidth, 0, deleteButtonWidth, height});
  Points right = width - (accessory_ == TableCellAccessory::none ? kInset : kAccessoryWidth);
  accessoryMark_->setFrame({width - kAccessoryWidth, 0, kAccessoryWidth - 5, height});
  Points left = kInset;
  if (!image_->image().empty()) {
    Points side = std::max<Points>(0, height - 16);
    image_->setFrame({10, 8, side, side});
    left = 10 + side + 10;
  } else {
    image_->setFrame({});
  }
  Points textWidth = std::max<Points>(0, right - left);
  switch (style_) {
    case TableCellStyle::standard:
      text_->setFrame({left, 0, textWidth, height});
      detail_->setFrame({});
      break;
    case TableCellStyle::value1:
      text_->setFrame({left, 0, textWidth / 2, height});
      detail_->setFrame({left + textWidth / 2, 0, textWidth / 2, height});
      break;
    case TableCellStyle::subtitle:
      text_->setFrame({left, 4, textWidth, height / 2 - 4});
      detail_->setFrame({left, height / 2, textWidth, height / 2 - 4});
      break;
  }
  View::layoutSubviews();
}

// Labels and images inside the row must not swallow its taps, so a hit on them becomes a hit on
// the cell. A hit stays as it is when the view, or one between it and the cell, is a control or
// has gesture recognizers, such as the delete button.
View* TableViewCell::hitTest(Point local) {
  View* hit = View::hitTest(local);
  for (View* view = hit; view && view != this; view = view->superview())
    if (dynamic_cast<Control*>(view) || !view->gestureRecognizers().empty()) return hit;
  return hit ? this : nullptr;
}

void TableViewCell::touchBegan(const Touch&) { tracking_ = true; }

void TableViewCell::touchEnded(const Touch& touch) {
  if (!tracking_) return;
  tracking_ = false;
  // A tap may travel up to 10 points and must end inside the cell; anything else is taken as a
  // drag.
  if (touch.travel() > kTapSlop || !pointInside(convertFromWindow(touch.location))) return;
  // With the button showing, a tap closes it in place of selecting. While the table is editing,
  // cellSwiped returns at once, so the button stays.
  if (showingDelete_) {
    if (table_) table_->cellSwiped(*this, false);
    return;
  }
  if (table_) table_->cellTapped(*this);
}

// A cancelled touch is no tap: touchEnded does nothing until a new touchBegan.
void TableViewCell::touchCancelled(const Touch&) { tracking_ = false; }

}  // namespace qzv
