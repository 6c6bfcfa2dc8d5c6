#include "chat/MessageBoard_iPhone.h"

#include "chat/MessageSummary.h"
#include "common/ShellNotifications.h"
#include "platform/core/Application.h"

namespace qzv {

MessageBoard_iPhone::MessageBoard_iPhone(Application& app) : Board(app) {
  declareClass("MessageBoard_iPhone");
  setTabbar(Tabbar::shown);
  handle("CREATE_VIEWS", [this](ViewSignal&) {
    setTitle("消息");
    showNavigationBar();
    NotificationCenter& notifications = this->app().notifications();
    notifications.remove(this, ShellNotifications::messageChangeNumber);
    notifications.observe(this, ShellNotifications::messageChangeNumber,
                          [this](const Notification&) { postUnreadMessageTotal(this->app()); });
  });
  handle("WILL_APPEAR", [this](ViewSignal&) {
    postUnreadMessageTotal(this->app());
  });
}

void MessageBoard_iPhone::unload() { app().notifications().remove(this); }

}  // namespace qzv
