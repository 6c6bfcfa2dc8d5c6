/*
 * Draws one group member and reports presses of the row's manage button. The constructor builds
 * and wires the subviews once, setRow() exchanges their contents, and layoutSubviews() places them
 * from the measured texts. row_ links the two ends: setRow() stores it and the button's action
 * hands it on.
 */
#include "social/GroupMemberTableViewCell.h"

#include "platform/core/Application.h"
#include "platform/ui/image/RemoteImageView.h"
#include "platform/ui/text/TextMetrics.h"
#include "platform/ui/tips/TextMeasure.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/Label.h"

#include <algorithm>

namespace qzv {

GroupMemberTableViewCell::GroupMemberTableViewCell(Application& app, Manage manage)
    : TableViewCell(TableCellStyle::standard, identifier),
      app_(app),
      avatar_(View::make<RemoteImageView>(app)),
      nick_(View::make<Label>()),
      sexBg_(View::make<ImageView>()),
      birth_(View::make<Label>()),
      sexImg_(View::make<RemoteImageView>(app)),
      manage_(View::make<Button>()) {
  // Half of the 40 point side given in layoutSubviews(), which makes the avatar a circle; the two
  // numbers must change together.
  avatar_->mutableStyle().cornerRadius = 20;
  avatar_->mutableStyle().clipsToBounds = true;
  contentView().addSubview(avatar_);
  nick_->setId("nick");
  nick_->mutableStyle().font = Font{.size = fontSize};
  contentView().addSubview(nick_);
  sexBg_->setId("sexBg");
  contentView().addSubview(sexBg_);
  birth_->setId("birth");
  birth_->mutableStyle().font = Font{.size = fontSize};
  birth_->mutableStyle().textColor = Color::white(1);
  contentView().addSubview(birth_);
  sexImg_->setId("sexImg");
  contentView().addSubview(sexImg_);
  manage_->setId("manage");
  manage_->setTitle("管理");
  manage_->setTitleColor(Color::white(1));
  manage_->setBackgroundImage(ImageRef::bundle("button.png"));
  manage_->mutableStyle().cornerRadius = 10;
  manage_->mutableStyle().font.size = 13;
  // Reads row_ at the press, not at the wiring, so one action serves every later setRow(). An
  // empty callback is skipped, as calling an empty std::function throws.
  manage_->addAction(ControlEvent::touchUpInside, [this, manage = std::move(manage)] {
    if (manage) manage(row_);
  });
  contentView().addSubview(manage_);
}

void GroupMemberTableViewCell::setRow(GroupMemberSections::Row row, bool showsManage) {
  row_ = std::move(row);
  const Json* photos = member(row_.user, "user_imgs");
  // The address is set in either case, to "" without a photo, so the previous row's address does
  // not stay.
  avatar_->setAddress(photos && photos->is_array() && !photos->empty() ? textAt(photos->front(), "img_url") : "");
  nick_->setText(textAt(row_.user, "user_nick"));
  sexBg_->setImage(ImageRef::bundle(isMan() ? "man_1.png" : "woman_1.png"));
  birth_->setText(textAt(row_.user, "user_age"));
  sexImg_->setAddress(app_.settings().serverBase() + (isMan() ? "/images/man.png" : "/images/woman.png"));
  manage_->setHidden(!showsManage);
  // The badge's place depends on the widths of the nick and the age, so new texts need a new
  // layout.
  setNeedsLayout();
}

// A missing gender, or a "gender_id" that is absent or not 1, counts as false and so gets the
// woman pictures.
bool GroupMemberTableViewCell::isMan() const {
  const Json* gender = member(row_.user, "user_gender");
  return gender && intAt(*gender, "gender_id") == 1;
}

void GroupMemberTableViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const Rect bounds = contentView().bounds();
  const TextMetrics& metrics = TextMeasure::of(app_);
  const Font font{.size = fontSize};
  avatar_->setFrame({10, 10, 40, 40});
  const Points nickWidth = std::min(nickMaxWidth, metrics.sizeOf(nick_->text(), font).width);
  nick_->setFrame({55, 25, nickWidth, 10});
  // Follows the nick with a gap of 5: a nick 60 wide ends at 115 and the badge spans 120 to 160.
  // The width is capped above so that a long nick cannot push the badge further.
  const Rect badge{55 + nickWidth + 5, 25 - 5, 40, 20};
  sexBg_->setFrame(badge);
  const TextSize age = metrics.sizeOf(birth_->text(), font);
  birth_->setFrame({badge.x + 4, badge.y + 5, age.width, age.height});
  // Stands 2 points after the age: with the badge at 120 and an age 14 wide, the age starts at 124
  // and the picture at 140.
  sexImg_->setFrame({badge.x + 4 + age.width + 2, badge.y + 5, 10, 10});
  // Placed from the right edge: in a content width of 320 the button spans 225 to 270. Its 15
  // above and 30 height centre it in the 60 point row.
  manage_->setFrame({bounds.width - 95, 15, 45, 30});
}

}  // namespace qzv
