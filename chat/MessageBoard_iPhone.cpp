#include "chat/MessageBoard_iPhone.h"

#include "chat/MessageSummary.h"
#include "common/ShellNotifications.h"
#include "platform/core/Application.h"

namespace qzv {

MessageBoard_iPhone::MessageBoard_iPhone(Application& app) : Board(app) {
  declareClass("MessageBoard_iPhone");
  setTabbar(Tabbar::shown);
}

void MessageBoard_iPhone::createViews() {
  setTitle("消息");
  showNavigationBar();
  NotificationCenter& notifications = app().notifications();
  notifications.remove(this, ShellNotifications::messageChangeNumber);
  notifications.observe(this, ShellNotifications::messageChangeNumber,
                        [this](const Notification&) { postUnreadMessageTotal(app()); });
}

void MessageBoard_iPhone::willAppear() { postUnreadMessageTotal(app()); }

void MessageBoard_iPhone::unload() { app().notifications().remove(this); }

}  // namespace qzv
