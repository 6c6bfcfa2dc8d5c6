#include "social/UserGroupBoard_iPhone.h"

#include "common/BoardOpening.h"
#include "common/OpenQrScanner.h"
#include "common/ShellNotifications.h"
#include "platform/core/Application.h"

namespace qzv {

UserGroupBoard_iPhone::UserGroupBoard_iPhone(Application& app) : Board(app) {
  declareClass("UserGroupBoard_iPhone");
  setTabbar(Tabbar::shown);
  handle("UserGroupBoard_iPhone", "scan", [this](ViewSignal&) {
    present(openBoard(this->app(), OpenQrScanner{}), true);
  });
  app.notifications().observe(this, ShellNotifications::erweima, [this](const Notification& notification) {
    scanned_ = textAt(notification.userInfo, "uid");
    if (isViewLoaded()) query("#scanResult").text("扫描结果：" + scanned_).show();
  });
}

void UserGroupBoard_iPhone::createViews() {
  setTitle("发现");
  showNavigationBar();
}

void UserGroupBoard_iPhone::willAppear() {
  if (!scanned_.empty()) query("#scanResult").text("扫描结果：" + scanned_).show();
}


void UserGroupBoard_iPhone::unload() { app().notifications().remove(this); }

}  // namespace qzv
