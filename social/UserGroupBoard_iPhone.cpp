/*
 * Sends the hub's four entries to their pages and turns a scanned text into a member's page or an
 * alert. The scanner's result does not come back through the call that presents it but as a
 * notification, which createViews subscribes to and scanned handles.
 */
#include "social/UserGroupBoard_iPhone.h"

#include "common/BoardOpening.h"
#include "common/OpenAllFeed.h"
#include "common/OpenMemberPage.h"
#include "common/OpenQrScanner.h"
#include "common/ShellNotifications.h"
#include "platform/core/Application.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/view/View.h"
#include "social/FindModel.h"
#include "social/UserGroupInfoBoard_iPhone.h"
#include "social/UserLookBoard_iPhone.h"

namespace qzv {

UserGroupBoard_iPhone::UserGroupBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::shown);
  // The lambdas write this->app() because the constructor's parameter app hides the member
  // function of that name.
  handle(declaredClass, "group", [this](ViewSignal&) {
    this->app().shared<FindModel>().setLoaded(false);
    if (stack()) stack()->push(Board::make<UserGroupInfoBoard_iPhone>(this->app()), true);
  });
  // The scanner is presented over the hub, not pushed, so this entry needs no stack.
  handle(declaredClass, "sao", [this](ViewSignal&) {
    present(openBoard(this->app(), OpenQrScanner{}), true);
  });
  handle(declaredClass, "active", [this](ViewSignal&) {
    if (stack()) stack()->push(openBoard(this->app(), OpenAllFeed{}), true);
  });
  handle(declaredClass, "look", [this](ViewSignal&) {
    this->app().shared<FindModel>().setLoaded(false);
    if (stack()) stack()->push(Board::make<UserLookBoard_iPhone>(this->app()), true);
  });
}

// The prefix must match exactly and something must follow it: "qzv123" gives "123", while "qzv"
// alone, "QZV123" and "123" give none. What follows is returned as it stands.
std::optional<std::string> UserGroupBoard_iPhone::memberOfCard(std::string_view text) {
  if (!text.starts_with(cardPrefix) || text.size() == cardPrefix.size()) return std::nullopt;
  return std::string(text.substr(cardPrefix.size()));
}

void UserGroupBoard_iPhone::createViews() {
  view()->setBackgroundColor(Color::rgb(243, 243, 242));
  setTitle("发现");
  showNavigationBar();
  observeWhileLoaded(ShellNotifications::erweima, [this](const Notification& notification) {
    scanned(textAt(notification.userInfo, "uid"));
  });
}

void UserGroupBoard_iPhone::scanned(const std::string& text) {
  if (auto uid = memberOfCard(text)) {
    if (stack()) stack()->push(openBoard(app(), OpenMemberPage{*uid}), true);
    return;
  }
  AlertDialog::make(app(), "提示", std::string(unknownMemberText), "确定", {"取消"})->show();
}

}  // namespace qzv
