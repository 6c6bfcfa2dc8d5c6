/*
 * Sets up the line, the text style and the long press once in the constructor, and places the
 * picture, text and line anew at each layout. The press handler passes the stored index path to
 * the weakly held delegate.
 */
#include "imadmin/BaseTableViewCell.h"

#include "platform/ui/gesture/LongPressGesture.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"

namespace qzv {

BaseTableViewCell::BaseTableViewCell(Application& app, TableCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)), bottomLine_(View::make<View>()) {
  declareClass(declaredClass);
  bottomLine_->setBackgroundColor(Color::rgb(207, 210, 213, 0.7));
  contentView().addSubview(bottomLine_);
  textLabel().setBackgroundColor(Color::clear());
  textLabel().mutableStyle().font.size = 16;
  auto press = std::make_shared<LongPressGesture>(
      app, [this](GestureRecognizer& recognizer) { headerLongPress(recognizer); }, longPressSeconds);
  addGestureRecognizer(press);
}

void BaseTableViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  imageView().setFrame({10, 8, 34, 34});
  Rect text = textLabel().frame();
  // The text starts at 10 + 34 + 10 = 54 and stops 10 short of the content's right edge: 256 wide
  // in content of 320. A very narrow row gives 0, not a negative width.
  text.x = imageView().frame().maxX() + 10;
  text.width = std::max<Points>(0, contentView().bounds().width - text.x - 10);
  textLabel().setFrame(text);
  const Rect content = contentView().bounds();
  bottomLine_->setFrame({0, content.height - 1, content.width, 1});
}

void BaseTableViewCell::headerLongPress(GestureRecognizer& recognizer) {
  // A held press goes on to further states; acting only on began gives one report per press.
  if (recognizer.state() != GestureState::began || !indexPath_) return;
  if (auto delegate = delegate_.lock()) delegate->cellImageViewLongPressAtIndexPath(*indexPath_);
}

}  // namespace qzv
