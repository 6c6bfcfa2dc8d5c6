/*
 * Owns the client's top-level navigation: a router whose boards fill the view and a tab bar laid
 * over them. Tab signals mark the tab and open its route; other boards reach the bar and the
 * sign-in stack through the RootBoard methods. createViews builds router and bar, so showTabbar,
 * hideTabbar and showLoginView check that they exist. The loginStateChange notification ends in
 * signedIn or signedOut, which return to the route "main" and dismiss or present the sign-in
 * stack.
 */
#include "shell/AppBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/LoginBoard_iPhone.h"
#include "accounts/PeopleModel.h"
#include "chat/MessageBoard_iPhone.h"
#include "common/ShellNotifications.h"
#include "market/MarketBoard_iPhone.h"
#include "market/WearsModel.h"
#include "platform/device/PushNotifications.h"
#include "platform/im/ImClient.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/animation/Animator.h"
#include "profiles/UserBoard_iPhone.h"
#include "shell/HomeBoard_iPhone.h"
#include "shell/MainTabbar_iPhone.h"
#include "shell/MarketFilterSettings.h"
#include "shell/RootImDelegate.h"
#include "social/FindModel.h"
#include "social/UserGroupBoard_iPhone.h"
#include "social/UserPeopleBoard_iPhone.h"

namespace qzv {

namespace {

// Keeps the root board of an Application.
struct SharedAppBoard {
  static constexpr bool holdsViews = true;
  explicit SharedAppBoard(Application& app) : board(Board::make<AppBoard_iPhone>(app)) {
    RootBoard::install(app, board);
  }
  std::shared_ptr<AppBoard_iPhone> board;
};

}  // namespace

// The callback given to the RootImDelegate reads router_ when it runs, not now: the router is null
// until createViews.
AppBoard_iPhone::AppBoard_iPhone(Application& app)
    : Board(app), imDelegate_(std::make_shared<RootImDelegate>(app, [this] { router_->open("main"); })) {
  declareClass(declaredClass);
  handle(MainTabbar_iPhone::declaredClass, MainTabbar_iPhone::MAIN, [this](ViewSignal&) { openMarketTab(); });
  handle(MainTabbar_iPhone::declaredClass, MainTabbar_iPhone::FIND, [this](ViewSignal&) {
    tabbar_->selectFind();
    router_->open("find");
  });
  handle(MainTabbar_iPhone::declaredClass, MainTabbar_iPhone::PEOPLE, [this](ViewSignal&) {
    this->app().shared<FindModel>().setLoaded(false);
    this->app().shared<PeopleModel>().setLoaded(false);
    tabbar_->selectPeople();
    router_->open("people");
  });
  handle(MainTabbar_iPhone::declaredClass, MainTabbar_iPhone::MESSAGE, [this](ViewSignal&) {
    tabbar_->selectMessage();
    if (PushNotifications* push = this->app().find<PushNotifications>()) push->setApplicationIconBadgeNumber(0);
    router_->open("message");
  });
  handle(MainTabbar_iPhone::declaredClass, MainTabbar_iPhone::USER, [this](ViewSignal&) {
    tabbar_->selectUser();
    router_->open("user");
  });
}

void AppBoard_iPhone::willAppear() { imDelegate_->rootShown(); }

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
  // Added after the router's view to lie on top of it; it stays hidden until showTabbar,
  // openMarketTab or signedIn reveals it, so the first-run route opens without it.
  tabbar_ = MainTabbar_iPhone::sharedPointer(app());
  tabbar_->setBackgroundColor(Color::white(1));
  tabbar_->setHidden(true);
  view()->addSubview(tabbar_);

  // Only the presence of "isFirst" counts, and it means the first run is over: without it the
  // client opens on the first-run route "home".
  router_->open(app().shared<SettingsStore>().has("isFirst") ? "main" : "home");
  clearMarketFilterSettings(app());
  tabbar_->selectMain();
  tabbarTop_ = view()->frame().height - MainTabbar_iPhone::height;

  observeWhileLoaded(ShellNotifications::loginStateChange,
                                [this](const Notification& notification) { loginStateChange(notification); });
  if (ImClient* im = imClient()) {
    // Removing first leaves one registration even when the delegate was already added.
    im->removeDelegate(*imDelegate_);
    im->addDelegate(*imDelegate_);
  }
}

void AppBoard_iPhone::layoutViews() {
  Rect bounds = view()->bounds();
  // The bar is placed at its target, not its present frame, so a layout during a slide does not
  // undo it. The router keeps the full height, and the bar covers its last 49 points when shown.
  tabbar_->setFrame({0, tabbarTop_, bounds.width, MainTabbar_iPhone::height});
  router_->view()->setFrame({0, 0, bounds.width, bounds.height});
}

void AppBoard_iPhone::unload() {
  if (ImClient* im = imClient()) im->removeDelegate(*imDelegate_);
  // The delegate is made only in the constructor, so from here on it is null and ringForNewMessage
  // has to check it.
  imDelegate_.reset();
}

void AppBoard_iPhone::showTabbar() {
  if (!tabbar_) return;
  tabbar_->setHidden(false);
  // In a view 568 high the bar's top goes to 519; hideTabbar sends it to 568, just past the lower
  // edge, without setting the hidden flag.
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
  // Starting from the current state lets a show interrupt a hide without a jump.
  app().shared<Animator>().run(
      Animation({.duration = seconds(0.3), .delay = seconds(0.2), .beginFromCurrentState = true})
          .frame(tabbar_, frame));
}

void AppBoard_iPhone::showLoginView() {
  if (tabbar_) tabbar_->setHidden(true);
  if (router_) router_->open("login");
}

void AppBoard_iPhone::showLogin() {
  // A repeated sign-out must not present a second sign-in stack over the first.
  if (presented()) return;
  present(BoardStack::make(app(), Board::make<LoginBoard_iPhone>(app())), true);
}

void AppBoard_iPhone::hideRegister() {
  if (presented()) dismiss(true);
}

void AppBoard_iPhone::ringForNewMessage(bool sound, bool vibrate) {
  if (imDelegate_) imDelegate_->ringForNewMessage(sound, vibrate);
}

void AppBoard_iPhone::openMarketTab() {
  tabbar_->setHidden(false);
  app().shared<WearsModel>().setLoaded(false);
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
  // The view has switched by now; only the push nickname needs both the client and a stored
  // record.
  if (!im || !record) return;
  // Only the nickname changes: the member's no-disturb hours and display
  // style stay as they were set.
  Application* application = &app();
  // The callback holds the Application rather than the board, since the answer may come after this
  // method returns.
  im->setPushNickname(textAt(*record, "user_nick"), [application](const ImFailure& failure) {
    if (!failure) application->log().debug("推送通知设置成功");
  });
}

void AppBoard_iPhone::signedOut() {
  router_->open("main");
  showLogin();
}

}  // namespace qzv
