#include "shell/SetupBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "common/PageLook.h"
#include "accounts/EmailBoard_iPhone.h"
#include "accounts/EmailHaveBoard_iPhone.h"
#include "accounts/LoginModel.h"
#include "accounts/PasswordEditBoard_iPhone.h"
#include "accounts/PeopleModel.h"
#include "accounts/UserMessageBoard_iPhone.h"
#include "common/ShellNotifications.h"
#include "feed/ActiveModel.h"
#include "market/WearsModel.h"
#include "orders/ActivistModel.h"
#include "orders/OrderModel.h"
#include "platform/im/ImClient.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/image/ImageCache.h"
#include "platform/ui/tips/ToastCenter.h"
#include "shell/AboutBoard_iPhone.h"
#include "shell/AppBoard_iPhone.h"
#include "social/BlackBoard_iPhone.h"
#include "social/FindModel.h"

namespace qzv {

SetupBoard_iPhone::SetupBoard_iPhone(Application& app) : Board(app) {
  declareClass("SetupBoard_iPhone");
  handle("SetupBoard_iPhone", "email", [this](ViewSignal&) {
    if (!isEmail_) return push(Board::make<EmailBoard_iPhone>(this->app()));
    auto bound = Board::make<EmailHaveBoard_iPhone>(this->app());
    bound->setEmail(textAt(user_, "user_email"));
    push(bound);
  });
  handle("SetupBoard_iPhone", "editpwd", [this](ViewSignal&) { push(Board::make<PasswordEditBoard_iPhone>(this->app())); });
  handle("SetupBoard_iPhone", "msg", [this](ViewSignal&) { push(Board::make<UserMessageBoard_iPhone>(this->app())); });
  handle("SetupBoard_iPhone", "black", [this](ViewSignal&) { push(Board::make<BlackBoard_iPhone>(this->app())); });
  handle("SetupBoard_iPhone", "about", [this](ViewSignal&) { push(Board::make<AboutBoard_iPhone>(this->app())); });
  handle("SetupBoard_iPhone", "delCache", [this](ViewSignal&) { clearCache(); });
  handle("SetupBoard_iPhone", "signout", [this](ViewSignal&) { askToSignOut(); });
}

void SetupBoard_iPhone::createViews() {
  PageLook::apply(*this, "设置");
  query("#isEmail").hide();
}

void SetupBoard_iPhone::push(std::shared_ptr<Board> board) {
  if (BoardStack* own = stack()) own->push(std::move(board));
}

void SetupBoard_iPhone::willAppear() {
  AppBoard_iPhone::sharedInstance(app()).hideTabbar();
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
  ActivistModel::sharedInstance(application).setLoaded(false);
  ActiveModel::sharedInstance(application).setLoaded(false);
  WearsModel::sharedInstance(application).setLoaded(false);
  OrderModel::sharedInstance(application).setLoaded(false);
  FindModel::sharedInstance(application).setLoaded(false);
  application.shared<LoginModel>().setLoaded(false);
  application.shared<PeopleModel>().setLoaded(false);
  if (ImClient* im = application.find<ImClient>()) im->logoffAsync(false, [](const ImFailure&) {});
  auto keepAlive = shared_from_this();
  application.notifications().post(ShellNotifications::loginStateChange);
  application.shared<CurrentUserStore>().clear();
  if (BoardStack* own = stack()) own->pop();
}

}  // namespace qzv
