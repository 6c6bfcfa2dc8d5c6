/*
 * Sets the look of the inherited text label once, at construction, so a reused row needs only a
 * new text; cell and content view are both made clear.
 */
#include "chat/EMChatTimeCell.h"

#include "platform/ui/view/Label.h"

namespace qzv {

EMChatTimeCell::EMChatTimeCell(TableCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
  setBackgroundColor(std::nullopt);
  contentView().setBackgroundColor(std::nullopt);
  ViewStyle& text = textLabel().mutableStyle();
  text.backgroundColor = std::nullopt;
  text.textAlignment = TextAlignment::center;
  text.font = Font{"", 14, false};
  text.textColor = Color::rgb(128, 128, 128);
}

}  // namespace qzv
