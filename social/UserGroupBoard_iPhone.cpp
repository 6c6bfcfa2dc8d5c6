#include "social/UserGroupBoard_iPhone.h"

#include "platform/core/Application.h"
#include "shell/AppBoard_iPhone.h"
#include "shell/ErweimaBoard_iPhone.h"
#include "shell/ShellNotifications.h"

namespace qzv {

UserGroupBoard_iPhone::UserGroupBoard_iPhone(Application& app) : Board(app) {
  declareClass("UserGroupBoard_iPhone");
  handle("CREATE_VIEWS", [this](ViewSignal&) {
    setTitle("发现");
    showNavigationBar();
  });
  handle("WILL_APPEAR", [this](ViewSignal&) {
    AppBoard_iPhone::sharedInstance(this->app()).showTabbar();
    if (!scanned_.empty()) query("#scanResult").text("扫描结果：" + scanned_).show();
  });
  handle("UserGroupBoard_iPhone", "scan", [this](ViewSignal&) {
    present(Board::make<ErweimaBoard_iPhone>(this->app()), true);
  });
  app.notifications().observe(this, ShellNotifications::erweima, [this](const Notification& notification) {
    scanned_ = textAt(notification.userInfo, "uid");
    if (isViewLoaded()) query("#scanResult").text("扫描结果：" + scanned_).show();
  });
}


void UserGroupBoard_iPhone::unload() { app().notifications().remove(this); }

}  // namespace qzv
