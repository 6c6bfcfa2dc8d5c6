// The row of one instant-messaging conversation in the messages tab: white,
// tappable, its data a ConversationRowRecord. "#img" the partner's avatar
// or the group's picture, "#title" the partner's nick ("客服" for the
// customer-service member) or the group's name, "#detail" the latest text,
// "#unread" the unread count. A one-to-one row shows the member of the
// extension's "userData" whose "user_hxid" is the chatter (never the
// sender's claim about itself); a row it cannot name shows no title. A tap
// raises "CHATMESSAGE" with the record.
//
// Owned by its swipe row. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class ChatMessageCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "ChatMessageCell_iPhone";
  explicit ChatMessageCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;

 private:
  // Fills picture and title, then the badge and the latest text.
  void fill(const std::string& picture, const std::string& title);
  void fillOneToOne();
  void fillGroup();
};

}  // namespace qzv
