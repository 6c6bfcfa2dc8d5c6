#include "shell/AppBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/LoginBoard_iPhone.h"
#include "accounts/PeopleModel.h"
#include "chat/MessageBoard_iPhone.h"
#include "market/MarketBoard_iPhone.h"
#include "market/WearsModel.h"
#include "platform/device/PushNotifications.h"
#include "platform/im/ImClient.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/window/AppShell.h"
#include "profiles/UserBoard_iPhone.h"
#include "shell/DateFormatter.h"
#include "shell/HomeBoard_iPhone.h"
#include "shell/MainTabbar_iPhone.h"
#include "shell/MarketFilterSettings.h"
#include "shell/NewMessageNotice.h"
#include "shell/ShellNotifications.h"
#include "social/FindModel.h"
#include "social/UserGroupBoard_iPhone.h"
#include "social/UserPeopleBoard_iPhone.h"

#include <algorithm>

namespace qzv {

namespace {

// Keeps the root board of an Application.
struct SharedAppBoard {
  explicit SharedAppBoard(Application& app) : board(Board::make<AppBoard_iPhone>(app)) {}
  std::shared_ptr<AppBoard_iPhone> board;
};

// A moment as the debug log writes dates: "2026-01-01 00:00:00 +0000".
std::string logDate(TimePoint moment) {
  DateFormatter formatter = DateFormatter::dateFormatterWithFormat("yyyy-MM-dd HH:mm:ss Z");
  formatter.setTimeZone("GMT");
  formatter.setLocale("en_US_POSIX");
  return formatter.format(moment);
}

bool applicationIsActive(Application& app) {
  AppShell* shell = app.find<AppShell>();
  return shell && shell->state() == AppShell::State::active;
}

}  // namespace

AppBoard_iPhone::AppBoard_iPhone(Application& app) : Board(app) {
  declareClass("AppBoard_iPhone");
  handle("CREATE_VIEWS", [this](ViewSignal&) { createViews(); });
  handle("LAYOUT_VIEWS", [this](ViewSignal&) { layoutViews(); });
  handle("WILL_APPEAR", [this](ViewSignal&) { isShow_ = true; });
  handle("MainTabbar_iPhone", MainTabbar_iPhone::MAIN, [this](ViewSignal&) { openMarketTab(); });
  handle("MainTabbar_iPhone", MainTabbar_iPhone::FIND, [this](ViewSignal&) {
    tabbar_->selectFind();
    router_->open("find");
  });
  handle("MainTabbar_iPhone", MainTabbar_iPhone::PEOPLE, [this](ViewSignal&) {
    FindModel::sharedInstance(this->app()).setLoaded(false);
    this->app().shared<PeopleModel>().setLoaded(false);
    tabbar_->selectPeople();
    router_->open("people");
  });
  handle("MainTabbar_iPhone", MainTabbar_iPhone::MESSAGE, [this](ViewSignal&) {
    tabbar_->selectMessage();
    if (PushNotifications* push = this->app().find<PushNotifications>()) push->setApplicationIconBadgeNumber(0);
    router_->open("message");
  });
  handle("MainTabbar_iPhone", MainTabbar_iPhone::USER, [this](ViewSignal&) {
    tabbar_->selectUser();
    router_->open("user");
  });
}

AppBoard_iPhone::~AppBoard_iPhone() = default;

AppBoard_iPhone& AppBoard_iPhone::sharedInstance(Application& app) { return *sharedPointer(app); }

std::shared_ptr<AppBoard_iPhone> AppBoard_iPhone::sharedPointer(Application& app) {
  return app.shared<SharedAppBoard>().board;
}

ImClient* AppBoard_iPhone::imClient() const { return app().find<ImClient>(); }

void AppBoard_iPhone::createViews() {
  router_ = std::make_shared<BoardRouter>(app());
  router_->map<HomeBoard_iPhone>("home");
  router_->map<UserBoard_iPhone>("user");
  router_->map<UserGroupBoard_iPhone>("find");
  router_->map<UserPeopleBoard_iPhone>("people");
  router_->map<MarketBoard_iPhone>("main");
  router_->map<LoginBoard_iPhone>("login");
  router_->map<MessageBoard_iPhone>("message");

  addChild(router_);
  view()->addSubview(router_->view());
  tabbar_ = MainTabbar_iPhone::sharedPointer(app());
  tabbar_->setBackgroundColor(Color::white(1));
  tabbar_->setHidden(true);
  view()->addSubview(tabbar_);

  router_->open(app().shared<SettingsStore>().has("isFirst") ? "main" : "home");
  clearMarketFilterSettings(app());
  tabbar_->selectMain();
  tabbarTop_ = view()->frame().height - MainTabbar_iPhone::height;

  app().notifications().remove(this, ShellNotifications::loginStateChange);
  app().notifications().observe(this, ShellNotifications::loginStateChange,
                                [this](const Notification& notification) { loginStateChange(notification); });
  if (ImClient* im = imClient()) {
    im->removeDelegate(*this);
    im->addDelegate(*this);
  }
}

void AppBoard_iPhone::layoutViews() {
  Rect bounds = view()->bounds();
  tabbar_->setFrame({0, tabbarTop_, bounds.width, MainTabbar_iPhone::height});
  router_->view()->setFrame({0, 0, bounds.width, bounds.height});
}

void AppBoard_iPhone::unload() {
  app().notifications().remove(this);
  if (ImClient* im = imClient()) im->removeDelegate(*this);
  *alive_ = false;
}

void AppBoard_iPhone::showTabbar() {
  if (!tabbar_) return;
  tabbar_->setHidden(false);
  tabbarTop_ = view()->frame().height - MainTabbar_iPhone::height;
  slideTabbar();
}

void AppBoard_iPhone::hideTabbar() {
  if (!tabbar_) return;
  tabbarTop_ = view()->frame().height;
  slideTabbar();
}

void AppBoard_iPhone::slideTabbar() {
  Rect frame = tabbar_->frame();
  frame.y = tabbarTop_;
  app().shared<Animator>().run(
      Animation({.duration = seconds(0.3), .delay = seconds(0.2), .beginFromCurrentState = true})
          .frame(tabbar_, frame));
}

void AppBoard_iPhone::showLoginView() {
  if (tabbar_) tabbar_->setHidden(true);
  if (router_) router_->open("login");
}

void AppBoard_iPhone::showLogin() {
  if (presented()) return;
  present(BoardStack::make(app(), Board::make<LoginBoard_iPhone>(app())), true);
}

void AppBoard_iPhone::hideRegister() {
  if (presented()) dismiss(true);
}

void AppBoard_iPhone::openMarketTab() {
  tabbar_->setHidden(false);
  WearsModel::sharedInstance(app()).setLoaded(false);
  tabbar_->selectMain();
  router_->open("main");
  clearMarketFilterSettings(app());
}

void AppBoard_iPhone::loginStateChange(const Notification& notification) {
  ImClient* im = imClient();
  if (notification.objectIsTrue() && im && im->isAutoLoginEnabled())
    signedIn();
  else
    signedOut();
}

void AppBoard_iPhone::signedIn() {
  hideRegister();
  tabbar_->setHidden(false);
  tabbar_->selectMain();
  router_->open("main");
  clearMarketFilterSettings(app());
  app().notifications().post(ShellNotifications::remoteChangeNumber, this);
  std::optional<Json> record = app().shared<CurrentUserStore>().read();
  ImClient* im = imClient();
  if (!im || !record) return;
  // Only the nickname changes: the member's no-disturb hours and display
  // style stay as they were set.
  Application* application = &app();
  im->setPushNickname(textAt(*record, "user_nick"), [application](const ImFailure& failure) {
    if (!failure) application->log().debug("推送通知设置成功");
  });
}

void AppBoard_iPhone::signedOut() {
  router_->open("main");
  showLogin();
}

bool AppBoard_iPhone::needShowNotification(const ImGroupId& group) const {
  ImClient* im = imClient();
  if (!im) return true;
  std::vector<ImGroupId> ignored = im->ignoredGroupIds();
  return std::find(ignored.begin(), ignored.end(), group) == ignored.end();
}

void AppBoard_iPhone::didReceiveMessage(const ImMessagePtr& message) {
  ImClient* im = imClient();
  if (!im || !message) return;
  if (im->pushOptions().noDisturbing) return;
  if (std::optional<ImGroupId> group = message->conversation.group(); group && !needShowNotification(*group)) return;
  if (applicationIsActive(app())) {
    app().notifications().post(ShellNotifications::remoteChangeMessageNumber, this);
    app().notifications().post(ShellNotifications::messageChangeNumber, this);
    return;
  }
  showNotificationWithMessage(*message);
}

void AppBoard_iPhone::showNotificationWithMessage(const ImMessage& message) {
  PushNotifications* push = app().find<PushNotifications>();
  ImClient* im = imClient();
  if (!push || !im) return;
  LocalNotification notification;
  notification.fireDate = app().now();
  notification.soundName = LocalNotification::defaultSound;
  notification.alertAction = "打开";
  notification.alertBody = newMessageNoticeBody(message, im->pushOptions(), im->joinedGroups());
  push->scheduleLocalNotification(std::move(notification));
}

void AppBoard_iPhone::ringForNewMessage(bool sound, bool vibrate) {
  if (!sound && !vibrate) return;
  TimePoint now = app().now();
  if (lastPlaySoundDate_ && now - *lastPlaySoundDate_ < soundInterval) {
    app().log().debug("skip ringing & vibration " + logDate(now) + ", " + logDate(*lastPlaySoundDate_));
    return;
  }
  lastPlaySoundDate_ = now;
  if (ImClient* im = imClient()) {
    if (sound) im->playNewMessageSound();
    if (vibrate) im->playVibration();
  }
}

void AppBoard_iPhone::didReceiveBuddyRequest(const ImUserName& applicant, const std::string&) {
  playSoundAndVibration();
  ImClient* im = imClient();
  if (!im || applicant.empty()) return;
  if (!im->acceptBuddyRequest(applicant)) app().log().debug("发送同意成功");
}

void AppBoard_iPhone::didLoginFromOtherDevice() {
  ImClient* im = imClient();
  if (!im) return;
  std::weak_ptr<bool> alive = alive_;
  im->logoffAsync(false, [this, alive](const ImFailure&) {
    if (alive.expired() || !*alive.lock()) return;
    otherDeviceSignedOut();
  });
}

void AppBoard_iPhone::otherDeviceSignedOut() {
  if (isShow_) {
    auto alert = AlertDialog::make(app(), "下线通知", "您的账号在另一台手机登陆。", "退出", {"重新登陆"});
    alert->setDelegate(*this);
    alert->show();
  }
  isShow_ = false;
}

void AppBoard_iPhone::alertViewClickedButtonAtIndex(AlertDialog&, int buttonIndex) {
  isShow_ = true;
  ImClient* im = imClient();
  CurrentUserStore& store = app().shared<CurrentUserStore>();
  if (buttonIndex == 1) {
    std::optional<ImSignInAccount> credentials = store.imCredentials();
    if (im && credentials && im->login(ImUserName(credentials->name), credentials->password))
      app().log().debug("登陆成功");
    return;
  }
  if (buttonIndex != 0) return;
  router_->open("main");
  if (im) im->logoffAsync(true, [](const ImFailure&) {});
  app().notifications().post(ShellNotifications::loginStateChange);
  store.clear();
}

}  // namespace qzv
