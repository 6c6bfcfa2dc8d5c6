#include "imadmin/ChatListCell.h"

#include "platform/ui/image/RemoteImageView.h"
#include "platform/ui/view/Label.h"

namespace qzv {

namespace {
constexpr Color kBadgeRed = Color::rgb(230, 50, 50);
}  // namespace

ChatListCell::ChatListCell(Application& app, TableCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)),
      avatar_(View::make<RemoteImageView>(app)),
      timeLabel_(View::make<Label>()),
      unreadLabel_(View::make<Label>()),
      detailLabel_(View::make<Label>()),
      lineView_(View::make<View>()) {
  declareClass(declaredClass);
  avatar_->setId("avatar");
  avatar_->mutableStyle().cornerRadius = 6;
  avatar_->mutableStyle().clipsToBounds = true;
  contentView().addSubview(avatar_);
  timeLabel_->setId("time");
  timeLabel_->setFrame({240, 7, 80, 16});
  timeLabel_->mutableStyle().font = Font{"", 13, false};
  timeLabel_->mutableStyle().textColor = Color::white(0.55);
  timeLabel_->setBackgroundColor(Color::clear());
  contentView().addSubview(timeLabel_);
  unreadLabel_->setId("unread");
  unreadLabel_->setFrame({45, 0, 20, 20});
  unreadLabel_->setBackgroundColor(kBadgeRed);
  unreadLabel_->mutableStyle().textColor = Color::white(1);
  unreadLabel_->mutableStyle().textAlignment = TextAlignment::center;
  unreadLabel_->mutableStyle().font = Font{"", 11, false};
  unreadLabel_->mutableStyle().cornerRadius = 10;
  unreadLabel_->mutableStyle().clipsToBounds = true;
  unreadLabel_->setHidden(true);
  contentView().addSubview(unreadLabel_);
  detailLabel_->setId("detail");
  detailLabel_->setFrame({65, 30, 175, 20});
  detailLabel_->setBackgroundColor(Color::clear());
  detailLabel_->mutableStyle().font = Font{"", 15, false};
  detailLabel_->mutableStyle().textColor = Color::white(0.6);
  contentView().addSubview(detailLabel_);
  textLabel().setId("name");
  textLabel().setBackgroundColor(Color::clear());
  textLabel().mutableStyle().font = Font{"", 16, false};
  lineView_->setFrame({0, 0, 320, 1});
  lineView_->setBackgroundColor(Color::rgb(207, 210, 213, 0.7));
  contentView().addSubview(lineView_);
}

double ChatListCell::badgeFontSize(long count) {
  if (count == 9 || count >= 99) return 10;
  return count >= 10 ? 12 : 13;
}

void ChatListCell::setName(std::string name) {
  name_ = std::move(name);
  textLabel().setText(name_);
}

void ChatListCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  imageView().setHidden(true);
  avatar_->setPlaceholder(placeholderImage_);
  if (imageURL_.empty())
    avatar_->setImage(placeholderImage_);
  else
    avatar_->setAddress(imageURL_);
  avatar_->setFrame({10, 7, 45, 45});
  textLabel().setText(name_);
  textLabel().setFrame({65, 7, 175, 20});
  detailLabel_->setText(detailMsg_);
  timeLabel_->setText(time_);
  timeLabel_->setFrame({contentView().bounds().width - 80, 7, 75, 16});
  timeLabel_->mutableStyle().textAlignment = TextAlignment::right;
  if (unreadCount_ < 1) {
    unreadLabel_->setHidden(true);
  } else {
    unreadLabel_->mutableStyle().font.size = badgeFontSize(unreadCount_);
    unreadLabel_->setText(std::to_string(unreadCount_));
    unreadLabel_->setHidden(false);
    contentView().bringSubviewToFront(*unreadLabel_);
  }
  const Rect content = contentView().bounds();
  lineView_->setFrame({lineView_->frame().x, content.height - 1, content.width, 1});
}

void ChatListCell::setRowColor(Color color) {
  rowColor_ = color;
  if (!isSelected()) contentView().setBackgroundColor(color);
}

void ChatListCell::setSelected(bool selected, bool animated) {
  TableViewCell::setSelected(selected, animated);
  if (!selected) contentView().setBackgroundColor(rowColor_);
  if (!unreadLabel_->isHidden()) unreadLabel_->setBackgroundColor(kBadgeRed);
}

}  // namespace qzv
