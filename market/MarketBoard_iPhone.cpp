#include "market/MarketBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "chat/MessageSummary.h"
#include "common/ShellNotifications.h"
#include "platform/im/ImClient.h"
#include "platform/sdk/UsageAnalytics.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/RootBoard.h"

namespace qzv {

namespace {

constexpr const char* pageName = "Market";

}  // namespace

MarketBoard_iPhone::MarketBoard_iPhone(Application& app) : Board(app) {
  declareClass("MarketBoard_iPhone");
}

void MarketBoard_iPhone::createViews() {
  setTitle("市场");
  showNavigationBar();
  NotificationCenter& notifications = app().notifications();
  for (const char* name : {ShellNotifications::remoteChangeMessageNumber, ShellNotifications::remoteChangeNumber}) {
    notifications.remove(this, name);
    notifications.observe(this, name, [this](const Notification&) { postUnreadMessageTotal(app()); });
  }
}

void MarketBoard_iPhone::unload() { app().notifications().remove(this); }

void MarketBoard_iPhone::willAppear() {
  RootBoard* root = RootBoard::of(app());
  if (root && !app().shared<SettingsStore>().plainValue("showTab")) root->showTabbar();
  if (UsageAnalytics* analytics = app().find<UsageAnalytics>()) analytics->beginLogPageView(pageName);
}

void MarketBoard_iPhone::didAppear() {
  if (app().shared<SettingsStore>().text("loginStatus") != "logined") {
    // With the automatic sign-in on, its outcome decides: it writes the flag
    // or has the root board present the sign-in stack.
    ImClient* im = app().find<ImClient>();
    RootBoard* root = RootBoard::of(app());
    if (root && (!im || !im->isAutoLoginEnabled())) root->showLoginView();
    return;
  }
  postUnreadMessageTotal(app());
  if (UsageAnalytics* analytics = app().find<UsageAnalytics>())
    analytics->event("clickMarket", {{"user_id", app().shared<CurrentUserStore>().ownId().value_or("")}});
}

void MarketBoard_iPhone::willDisappear() {
  app().shared<SettingsStore>().removePlain("showTab");
  if (UsageAnalytics* analytics = app().find<UsageAnalytics>()) analytics->endLogPageView(pageName);
}

}  // namespace qzv
