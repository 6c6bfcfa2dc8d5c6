/*
 * Brings the client up and routes what reaches it from the system. load sets the bar colours,
 * makes the shared root board the window's root and registers for push; instant messaging waits
 * for the launch notification, whose observation is kept in launched_. Push callbacks are wired to
 * the delegate's own methods, and an address that opens the client is dispatched by its host. The
 * payment, sharing, push and messaging clients are looked up at each use and may be absent.
 */
#include "shell/AppDelegate.h"

#include "platform/core/Application.h"
#include "platform/core/Utf16.h"
#include "platform/device/PushNotifications.h"
#include "platform/im/ImClient.h"
#include "platform/sdk/PaymentClient.h"
#include "platform/sdk/SocialShare.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/NavigationBarAppearance.h"
#include "platform/ui/window/DeviceInfo.h"
#include "platform/ui/window/Window.h"
#include "shell/AppBoard_iPhone.h"
#include "shell/HomeBoard_iPhone.h"


namespace qzv {

namespace {

// The host of an address ("qzv://safepay/?x" gives "safepay"), lower-cased;
// empty when the address has none.
std::string hostOf(std::string_view address) {
  std::size_t start = address.find("://");
  if (start == std::string_view::npos) return {};
  std::string_view rest = address.substr(start + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  rest = rest.substr(0, rest.find(':'));
  return asciiLower(rest);
}

}  // namespace

AppDelegate::AppDelegate(Application& app) : AppShell(app) {
  // Not owned: the Application only refers to the delegate while it lives.
  app.install<AppShell>(std::shared_ptr<AppShell>(std::shared_ptr<AppShell>(), this));
}

AppDelegate::~AppDelegate() {
  // Both registrations refer to this object without keeping it alive, so they must end with it.
  if (ImClient* im = imClient()) im->removeDelegate(*this);
  app().remove<AppShell>();
}

ImClient* AppDelegate::imClient() const { return app().find<ImClient>(); }

void AppDelegate::prepareLaunch(Application& app) {
  if (!app.shared<SettingsStore>().has("isFirst")) HomeBoard_iPhone::prepare(app);
}

void AppDelegate::load() {
  prepareLaunch(app());
  SettingsStore& settings = app().shared<SettingsStore>();
  // A status left by the last run must not count in this one; willAutoLogin sets it again on
  // success.
  settings.remove("loginStatus");
  settings.remove("deviceVersion");
  // The framework always lays boards out full-screen under the bars and hands
  // a signal to every class of a receiver's chain, so no mode is switched here.
  NavigationBarAppearance& bars = app().shared<NavigationBarAppearance>();
  bars.titleColor = Color::rgb(200, 100, 240);
  bars.barColor = Color::white(1);
  window().setRootViewController(AppBoard_iPhone::sharedPointer(app()));
  if (SocialShare* share = app().find<SocialShare>()) share->configure(app().settings());
  registerForPushNotifications();
  launched_ = app().notifications().observe(didFinishLaunchingNotification, [this](const Notification& notification) {
    const AppShell* application = nullptr;
    // The pointer form of any_cast gives null for an object of another type instead of throwing.
    if (AppShell* const* shell = std::any_cast<AppShell*>(&notification.object)) application = *shell;
    startInstantMessaging(application);
    app().log().debug("launched");
  });
}

bool AppDelegate::systemHasNewerPushRegistration() const {
  return app().shared<DeviceInfo>().systemVersion() >= 8.0;
}

void AppDelegate::registerForPushNotifications() {
  PushNotifications* push = app().find<PushNotifications>();
  if (!push) return;
  PushHandlers handlers;
  handlers.registered = [this](const std::string& token) { didRegisterForRemoteNotificationsWithDeviceToken(token); };
  handlers.registrationFailed = [this](const std::string& error) {
    didFailToRegisterForRemoteNotificationsWithError(error);
  };
  handlers.remoteNotification = [this](const Json& payload) { applicationDidReceiveRemoteNotification(payload); };
  handlers.localNotification = [this](const LocalNotification& notification) {
    applicationDidReceiveLocalNotification(notification.userInfo);
  };
  // Handlers go in before registering, so a token that comes back at once has a receiver.
  push->setHandlers(std::move(handlers));
  unsigned types = notificationBadge | notificationSound | notificationAlert;
  if (systemHasNewerPushRegistration()) {
    push->registerUserNotificationSettings(types);
    push->registerForRemoteNotifications();
  } else {
    push->registerForRemoteNotificationTypes(types);
  }
}

bool AppDelegate::applicationOpenUrl(const std::string& url, const std::string&) {
  if (hostOf(url) == "safepay") {
    if (PaymentClient* payment = app().find<PaymentClient>())
      payment->processOrderWithPaymentResult(url, [](const Json&) {});
    // A payment return counts as handled even when there is no PaymentClient, so it never falls
    // through to the sharing library.
    return true;
  }
  SocialShare* share = app().find<SocialShare>();
  return share && share->handleOpenUrl(url);
}

}  // namespace qzv
