#include "social/GroupMemberTableViewCell.h"

#include "platform/ui/image/RemoteImageView.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/Label.h"

namespace qzv {

GroupMemberTableViewCell::GroupMemberTableViewCell(Application& app, Manage manage)
    : TableViewCell(TableCellStyle::subtitle, identifier),
      avatar_(View::make<RemoteImageView>(app)),
      manage_(View::make<Button>()) {
  avatar_->mutableStyle().cornerRadius = 20;
  avatar_->mutableStyle().clipsToBounds = true;
  contentView().addSubview(avatar_);
  manage_->setId("manage");
  manage_->setTitle("管理");
  manage_->setTitleColor(Color::white(1));
  manage_->setBackgroundImage(ImageRef::bundle("button.png"));
  manage_->mutableStyle().cornerRadius = 10;
  manage_->mutableStyle().font.size = 13;
  manage_->addAction(ControlEvent::touchUpInside, [this, manage = std::move(manage)] {
    if (manage) manage(row_);
  });
  contentView().addSubview(manage_);
}

void GroupMemberTableViewCell::setRow(GroupMemberSections::Row row, bool showsManage) {
  row_ = std::move(row);
  const Json* photos = member(row_.user, "user_imgs");
  avatar_->setAddress(photos && photos->is_array() && !photos->empty() ? textAt(photos->front(), "img_url") : "");
  textLabel().setText(textAt(row_.user, "user_nick"));
  const std::string age = textAt(row_.user, "user_age");
  const Json* gender = member(row_.user, "user_gender");
  const bool man = gender && intAt(*gender, "gender_id") == 1;
  detailTextLabel().setText(age.empty() ? std::string(man ? "男" : "女") : std::string(man ? "男 " : "女 ") + age);
  manage_->setHidden(!showsManage);
  setNeedsLayout();
}

void GroupMemberTableViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const Rect bounds = contentView().bounds();
  avatar_->setFrame({10, 10, 40, 40});
  textLabel().setFrame({60, 10, bounds.width - 160, 22});
  detailTextLabel().setFrame({60, 32, bounds.width - 160, 18});
  manage_->setFrame({bounds.width - 95, 15, 45, 30});
}

}  // namespace qzv
