/*
 * Adds a rounded text mark to the base row once, in the constructor, and at each layout shortens
 * the row's text to make room for it.
 */
#include "imadmin/AddFriendCell.h"

#include "imadmin/ImTexts.h"
#include "platform/ui/view/Label.h"

namespace qzv {

namespace {
constexpr Size kAddSize = {50, 30};
}  // namespace

AddFriendCell::AddFriendCell(Application& app)
    : BaseTableViewCell(app, TableCellStyle::standard, std::string(identifier)), addLabel_(View::make<Label>()) {
  declareClass(declaredClass);
  addLabel_->setId("add");
  addLabel_->setBackgroundColor(Color::rgb(10, 82, 104));
  addLabel_->mutableStyle().textAlignment = TextAlignment::center;
  addLabel_->mutableStyle().textColor = Color::white(1);
  addLabel_->mutableStyle().font = Font{"", 14, false};
  addLabel_->mutableStyle().cornerRadius = 3;
  addLabel_->mutableStyle().clipsToBounds = true;
  addLabel_->setText(ImTexts::text(app, "add"));
  contentView().addSubview(addLabel_);
}

void AddFriendCell::layoutSubviews() {
  BaseTableViewCell::layoutSubviews();
  // The base layout has just set this width afresh, so the cut doesn't add up over repeated
  // layouts. With content 320 wide, the text runs from 54 to 240 and the mark starts at 260.
  Rect text = textLabel().frame();
  text.width = std::max<Points>(0, text.width - 70);
  textLabel().setFrame(text);
  const Rect whole = bounds();
  addLabel_->setFrame({whole.width - 60, (whole.height - kAddSize.height) / 2, kAddSize.width, kAddSize.height});
}

}  // namespace qzv
