/*
 * Builds and lays out a request row whose height depends on its text. heightWithContent gives the
 * table the height, and layoutSubviews divides that height between title and text, so the
 * constants of the two must change together. A tap on a button reports the index path stored at
 * that moment, so a reused row needs setIndexPath before it is shown.
 */
#include "social/ApplyFriendCell.h"

#include "platform/core/Application.h"
#include "platform/ui/strings/LocalizedStrings.h"
#include "platform/ui/text/TextMetrics.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"

namespace qzv {

namespace {

constexpr Points buttonWidth = 50;
constexpr Points buttonHeight = 30;

// `key` serves both as the view's id and as the key of the localized title.
std::shared_ptr<Button> answerButton(Application& app, const char* key, Color background) {
  auto button = View::make<Button>();
  button->setId(key);
  button->setTitle(app.shared<LocalizedStrings>().text(key));
  button->setTitleColor(Color::white(1));
  button->setBackgroundColor(background);
  button->mutableStyle().font.size = 14;
  button->mutableStyle().clipsToBounds = true;
  return button;
}

}  // namespace

ApplyFriendCell::ApplyFriendCell(Application& app, ApplyFriendCellDelegate* delegate)
    : TableViewCell(TableCellStyle::standard, identifier),
      delegate_(delegate),
      header_(View::make<ImageView>()),
      title_(View::make<Label>()),
      content_(View::make<Label>()),
      add_(answerButton(app, "accept", Color::rgb(10, 82, 104))),
      refuse_(answerButton(app, "reject", Color::rgb(87, 186, 205))),
      bottomLine_(View::make<View>()) {
  header_->mutableStyle().cornerRadius = 5;
  header_->mutableStyle().clipsToBounds = true;
  title_->setId("title");
  title_->mutableStyle().font = Font{.size = 15, .bold = true};
  content_->setId("content");
  content_->mutableStyle().font.size = 14;
  content_->mutableStyle().textColor = Color::rgb(128, 128, 128);
  content_->mutableStyle().numberOfLines = 0;
  content_->mutableStyle().lineBreak = LineBreak::byChar;
  bottomLine_->setBackgroundColor(Color::rgb(207, 210, 213));
  bottomLine_->setAlpha(0.7);
  add_->addAction(ControlEvent::touchUpInside, [this] {
    if (delegate_) delegate_->applyCellAddFriendAtIndexPath(indexPath_);
  });
  refuse_->addAction(ControlEvent::touchUpInside, [this] {
    if (delegate_) delegate_->applyCellRefuseFriendAtIndexPath(indexPath_);
  });
  // The list's type is spelled out because the parts are pointers to different view classes.
  for (const auto& part : std::initializer_list<std::shared_ptr<View>>{header_, title_, content_, add_, refuse_, bottomLine_})
    contentView().addSubview(part);
}

Points ApplyFriendCell::heightWithContent(const TextMetrics& metrics, const std::string& content) {
  if (content.empty()) return 60;
  // The 140 points match the text width that layoutSubviews leaves in a row 320 wide: 320 - 120 -
  // 60.
  const double height = metrics.sizeOf(content, Font{.size = 14}, 140, LineBreak::byChar).height;
  // The added 40 is what layoutSubviews takes off again: a text 34 high gives a row of 74, and its
  // label gets 74 - 20 - 20 = 34.
  return height > 20 ? height + 40 : 60;
}

void ApplyFriendCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const Rect bounds = contentView().bounds();
  const Points w = bounds.width;
  const Points h = bounds.height;
  header_->setFrame({10, 10, 40, 40});
  const Points x = 50 + 10;
  // The text column ends where the reject button starts. At a width of 320 it runs from 60 to 200,
  // with reject at 200 to 250 and accept at 260 to 310.
  const Points width = w - 120 - x;
  if (!content_->text().empty()) {
    title_->setFrame({x, 10, width, 20});
    content_->setFrame({x, 30, width, h - 20 - 20});
  } else {
    // Without a text the title takes the full height between the margins, 40 in a row of 60, level
    // with the picture.
    title_->setFrame({x, 10, width, h - 20});
    content_->setFrame({x, 30, 0, 0});
  }
  add_->setFrame({w - 60, (h - buttonHeight) / 2, buttonWidth, buttonHeight});
  refuse_->setFrame({w - 120, (h - buttonHeight) / 2, buttonWidth, buttonHeight});
  bottomLine_->setFrame({0, h - 1, w, 1});
}

}  // namespace qzv
