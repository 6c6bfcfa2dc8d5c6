/*
 * Routes the signals of the settings rows to pages pushed on the board's own stack, or to the
 * cache and sign-out actions. Each appearance rereads the member record, which the e-mail row then
 * passes to the page it opens. Signing out goes through an alert, whose first button starts the
 * actual sequence.
 */
#include "shell/SetupBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "common/BoardOpening.h"
#include "common/OpenBlacklist.h"
#include "common/OpenEmailBinding.h"
#include "common/OpenNotificationSettings.h"
#include "common/OpenPasswordChange.h"
#include "common/PageLook.h"
#include "common/ShellNotifications.h"
#include "common/SignOutHooks.h"
#include "platform/im/ImClient.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/image/ImageCache.h"
#include "platform/ui/tips/ToastCenter.h"
#include "shell/AboutBoard_iPhone.h"

namespace qzv {

SetupBoard_iPhone::SetupBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  // The handlers call this->app() because the constructor's parameter `app` hides the method and
  // is not captured. user_ and isEmail_ are read at the tap, so they reflect the last appearance.
  handle(declaredClass, "email", [this](ViewSignal&) {
    push(openBoard(this->app(), OpenEmailBinding{isEmail_, textAt(user_, "user_email")}));
  });
  handle(declaredClass, "editpwd", [this](ViewSignal&) { push(openBoard(this->app(), OpenPasswordChange{})); });
  handle(declaredClass, "msg", [this](ViewSignal&) { push(openBoard(this->app(), OpenNotificationSettings{})); });
  handle(declaredClass, "black", [this](ViewSignal&) { push(openBoard(this->app(), OpenBlacklist{})); });
  handle(declaredClass, "about", [this](ViewSignal&) { push(Board::make<AboutBoard_iPhone>(this->app())); });
  handle(declaredClass, "delCache", [this](ViewSignal&) { clearCache(); });
  handle(declaredClass, "signout", [this](ViewSignal&) { askToSignOut(); });
}

void SetupBoard_iPhone::createViews() {
  PageLook::apply(*this, "设置");
  // Hidden until willAppear finds an address in the member record.
  query("#isEmail").hide();
}

void SetupBoard_iPhone::push(std::shared_ptr<ViewController> board) {
  if (BoardStack* own = stack()) own->push(std::move(board));
}

void SetupBoard_iPhone::willAppear() {
  // With no stored member the record becomes an empty object, so the field lookups below find
  // nothing.
  user_ = app().shared<CurrentUserStore>().read().value_or(Json::object());
  if (!isNullOrAbsent(user_, "user_email") && !textAt(user_, "user_email").empty()) {
    isEmail_ = true;
    query("#isEmail").show();
  }
}

void SetupBoard_iPhone::clearCache() {
  bool cleared = app().shared<ImageCache>().clear();
  app().shared<ToastCenter>().showMessage(*this, cleared ? "缓存已清除！" : "缓存清除失败，请稍后再试！");
}

void SetupBoard_iPhone::askToSignOut() {
  auto alert = AlertDialog::make(app(), "提示", "退出登录", "确定", {"取消"});
  alert->setDelegate(*this);
  alert->show();
}

void SetupBoard_iPhone::alertViewClickedButtonAtIndex(AlertDialog&, int buttonIndex) {
  if (buttonIndex == 0) signOut();
}

void SetupBoard_iPhone::signOut() {
  Application& application = app();
  application.shared<SignOutHooks>().run();
  if (ImClient* im = application.find<ImClient>()) im->logoffAsync(false, [](const ImFailure&) {});
  // Observers of the post may drop the stack that owns this page; the extra reference keeps the
  // object alive for the stack() call at the end. By then stack() may be null, and the pop is
  // skipped.
  auto keepAlive = shared_from_this();
  application.notifications().post(ShellNotifications::loginStateChange);
  application.shared<CurrentUserStore>().clear();
  if (BoardStack* own = stack()) own->pop();
}

}  // namespace qzv
