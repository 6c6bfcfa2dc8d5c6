/*
 * Fills a conversation row from its record. Each change of data first blanks the row, then
 * "isGroup" picks the one-to-one or the group path, and both end in fill, which sets picture,
 * title, badge and latest text together. A path that never reaches fill leaves the row blank.
 */
#include "chat/ChatMessageCell_iPhone.h"

#include "chat/ChatAvatarAddress.h"
#include "chat/ChatExtension.h"
#include "chat/ChatMemberSummary.h"
#include "chat/ConversationRowRecord.h"
#include "chat/CustomerServiceProfile.h"
#include "chat/MessageRowFill.h"
#include "platform/core/Application.h"
#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

ChatMessageCell_iPhone::ChatMessageCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
  handle("TAPPED", [this](ViewSignal&) { raise("CHATMESSAGE", data()); });
}

void ChatMessageCell_iPhone::dataDidChange() {
  // Clears what the previous record left, since the new one may return before it fills anything.
  query("#title").restoreStyle().text("").hide();
  query("#detail").restoreStyle().text("");
  query("#img").imageUrl("");
  query("#unread").hide();
  if (!data().is_object()) return;
  query("#title").show().style("height:40px");
  const std::string kind = textAt(data(), "isGroup");
  // The kind is compared as text; a value other than "0", "1" or "2" leaves the row blank.
  if (kind == "0") fillOneToOne();
  if (kind == "1") fillGroup();
  // No picture or title, but the badge and the latest text are still applied.
  if (kind == "2") fill("", "");
}

void ChatMessageCell_iPhone::fill(const std::string& picture, const std::string& title) {
  // The picture a message's extension carries may name an earlier run's server.
  query("#img").imageUrl(ChatAvatarAddress::shown(picture, app().settings().textOr("server", "")));
  query("#unread").hide();
  query("#title").text(title);
  applyUnreadBadge(*this, data());
  applyLatestText(*this, data());
}

void ChatMessageCell_iPhone::fillOneToOne() {
  const std::string chatter = ConversationRowRecord::name(data());
  const Json ext = ConversationRowRecord::itemData(data());
  if (member(ext, "userData")) {
    for (const Json& entry : ChatExtension::userData(ext))
      if (ChatMemberSummary::isNamed(entry, chatter))
        fill(ChatMemberSummary::avatarOf(entry), textAt(entry, "user_nick"));
    // Once "userData" is present it decides alone: if no entry matches, the customer-service check
    // below is not tried.
    return;
  }
  if (CustomerServiceProfile::isServiceChatter(app(), chatter)) fill(CustomerServiceProfile::avatar(app()), "客服");
}

void ChatMessageCell_iPhone::fillGroup() {
  const Json group = ChatExtension::groupData(ConversationRowRecord::itemData(data()));
  const Json* pictures = member(group, "group_imgs");
  // Stays empty when the group has no picture; the name is filled in all the same.
  std::string picture;
  if (pictures && pictures->is_array() && !pictures->empty()) picture = textAt(pictures->front(), "group_img_thum");
  fill(picture, textAt(group, "group_name"));
}

}  // namespace qzv
