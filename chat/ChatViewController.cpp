#include "chat/ChatViewController.h"

#include "platform/core/Application.h"
#include "platform/im/ImClient.h"
#include "platform/ui/board/BoardStack.h"

namespace qzv {

ChatViewController::ChatViewController(Application& app, std::string chatter, bool isGroup)
    : Board(app), chatter_(std::move(chatter)), isGroup_(isGroup) {
  declareClass("ChatViewController");
  setTabbar(Tabbar::hidden);
  ImClient* im = app.find<ImClient>();
  if (!im) return;
  ImConversationId id = isGroup_ ? ImConversationId::withGroup(ImGroupId(chatter_))
                                 : ImConversationId::withUser(ImUserName(chatter_));
  if (im->openConversation(id)) im->markAllMessagesAsRead(id);
}

void ChatViewController::createViews() {
  showNavigationBar();
  showBarButton(BarSide::left, BarButton::picture("backleft2.png"));
}

}  // namespace qzv
