// The instant-messaging and push glue of AppDelegate.
#include "shell/AppDelegate.h"

#include "common/ShellNotifications.h"
#include "platform/core/Application.h"
#include "platform/core/Utf16.h"
#include "platform/device/PushNotifications.h"
#include "platform/im/ImClient.h"
#include "platform/sdk/UsageAnalytics.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/strings/LocalizedStrings.h"
#include "common/ObjectFormat.h"
#include "social/ApplyViewController.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace qzv {

namespace {

constexpr const char* alreadyLogged = "Already logged";

// Recognises the failure that only says the account is signed in already. Both sign-in callbacks
// ignore it, since handling it as a failure would post loginStateChange with false and bring up
// the sign-in page. The match is on the exact text of the description.
bool isAlreadyLogged(const ImResult<ImLoginInfo>& outcome) {
  return !outcome.ok() && outcome.error().description == alreadyLogged;
}

// The bytes of a hexadecimal text; nullopt when it holds anything else.
std::optional<std::vector<std::uint8_t>> bytesOfHex(std::string_view hex) {
  // Digits are read in pairs, so an odd length is refused, and so is an empty text, which carries
  // no token.
  if (hex.empty() || hex.size() % 2 != 0) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int high = digit(hex[i]);
    int low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // "1f" gives 1 * 16 + 15 = 31.
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

// The shell's notification of each life-cycle event the ImClient is handed.
const std::array<std::pair<const char*, ImAppEvent>, 9>& lifeCycleEvents() {
  // Built once and shared by reference. The size is fixed here and in the return type: a larger
  // number than there are rows would leave entries with a null name, which forwardLifeCycleEvents
  // would then observe.
  static const std::array<std::pair<const char*, ImAppEvent>, 9> table = {{
      {AppShell::didEnterBackgroundNotification, ImAppEvent::didEnterBackground},
      {AppShell::willEnterForegroundNotification, ImAppEvent::willEnterForeground},
      {AppShell::didFinishLaunchingNotification, ImAppEvent::didFinishLaunching},
      {AppShell::didBecomeActiveNotification, ImAppEvent::didBecomeActive},
      {AppShell::willResignActiveNotification, ImAppEvent::willResignActive},
      {AppShell::didReceiveMemoryWarningNotification, ImAppEvent::didReceiveMemoryWarning},
      {AppShell::willTerminateNotification, ImAppEvent::willTerminate},
      {AppShell::protectedDataWillBecomeUnavailableNotification, ImAppEvent::protectedDataWillBecomeUnavailable},
      {AppShell::protectedDataDidBecomeAvailableNotification, ImAppEvent::protectedDataDidBecomeAvailable},
  }};
  return table;
}

}  // namespace

std::string AppDelegate::localized(const char* key) const { return app().shared<LocalizedStrings>().text(key); }

void AppDelegate::handToImClient(ImAppEvent event) {
  if (ImClient* im = imClient()) im->handleAppEvent(event);
}

// Sets up the ImClient in a fixed order: registration first, then this object as delegate, then
// the launch event, so callbacks set off by that event find their receiver. The event is handed
// over directly because forwarding starts only at the end, while the launch notification is
// already being delivered. Settings that are absent are passed as empty text.
void AppDelegate::startInstantMessaging(const AppShell*) {
  if (PushNotifications* push = app().find<PushNotifications>()) push->setApplicationIconBadgeNumber(0);
  registerForPushNotifications();
  if (ImClient* im = imClient()) {
    const BuildSettings& settings = app().settings();
    im->registerApp(ImAppRegistration{settings.textOr("im_app_key", ""), settings.textOr("push_cert_name", ""), true});
    im->setAutoFetchBuddyList(true);
    im->removeDelegate(*this);
    im->addDelegate(*this);
    im->handleAppEvent(ImAppEvent::didFinishLaunching);
  }
  if (UsageAnalytics* analytics = app().find<UsageAnalytics>()) {
    analytics->startWithAppKey(app().settings().textOr("share_app_key", ""), 1, "AppStore");
    analytics->setAppVersion(app().settings().textOr("app_version", ""));
  }
  forwardLifeCycleEvents();
}

void AppDelegate::forwardLifeCycleEvents() {
  std::vector<Observation> forwarding;
  for (const auto& [name, event] : lifeCycleEvents()) {
    // A lambda cannot capture a structured binding before C++20, hence the copy.
    ImAppEvent forwarded = event;
    forwarding.push_back(
        app().notifications().observe(name, [this, forwarded](const Notification&) { handToImClient(forwarded); }));
  }
  // Assigning replaces the observations of an earlier call, so an event is not forwarded once more
  // for each start.
  lifeCycleForwarding_ = std::move(forwarding);
}

void AppDelegate::applicationDidEnterBackground() { handToImClient(ImAppEvent::didEnterBackground); }

void AppDelegate::applicationWillEnterForeground() {
  handToImClient(ImAppEvent::willEnterForeground);
  NotificationCenter& notifications = app().notifications();
  notifications.post(ShellNotifications::remoteChangeNumber, this);
  notifications.post(ShellNotifications::messageChangeNumber, this);
  notifications.post(ShellNotifications::remoteChangeNumber, this);
}

void AppDelegate::applicationWillTerminate() { handToImClient(ImAppEvent::willTerminate); }

// The token takes two forms: lower-case text for the setting and raw bytes for the ImClient. A
// malformed token reaches neither. The ImClient gets its bytes at once even while start-up writes
// are held.
void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const std::string& hexToken) {
  std::optional<std::vector<std::uint8_t>> bytes = bytesOfHex(hexToken);
  if (!bytes) {
    app().log().warning("push: the device token is no hexadecimal text; not kept");
    return;
  }
  // One letter case makes the comparison in keepToken work: the same token in capitals is not
  // written again.
  keepToken(Json(asciiLower(hexToken)));
  if (ImClient* im = imClient()) im->registerDeviceToken(*bytes);
}

void AppDelegate::keepToken(const Json& token) {
  if (writesHeld_) {
    // A later token replaces the held one, so releasing writes only the newest.
    heldToken_ = token;
    return;
  }
  SettingsStore& settings = app().shared<SettingsStore>();
  // A token that has not changed since the last launch costs no write.
  if (settings.value("token") != token) settings.set("token", token);
}

void AppDelegate::holdStartUpWrites() {
  writesHeld_ = true;
  holdServiceWrites(true);
}

void AppDelegate::releaseStartUpWrites() {
  if (!writesHeld_) return;
  // The flag must fall before keepToken is called, or the token would just be held again. exchange
  // empties heldToken_ as it hands the value over.
  writesHeld_ = false;
  if (heldToken_) keepToken(*std::exchange(heldToken_, std::nullopt));
  holdServiceWrites(false);
}

void AppDelegate::holdServiceWrites(bool held) {
  if (PushNotifications* push = app().find<PushNotifications>()) push->holdWrites(held);
  if (UsageAnalytics* analytics = app().find<UsageAnalytics>()) analytics->holdWrites(held);
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(const std::string& error) {
  if (ImClient* im = imClient()) im->didFailToRegisterForRemoteNotifications(error);
}

// The payload is not read: a push only tells the observers that the message numbers may have
// changed.
void AppDelegate::applicationDidReceiveRemoteNotification(const Json&) {
  app().notifications().post(ShellNotifications::remoteChangeMessageNumber, this);
  app().notifications().post(ShellNotifications::messageChangeNumber, this);
}

void AppDelegate::applicationDidReceiveLocalNotification(const Json&) {}

void AppDelegate::willAutoLogin(const ImResult<ImLoginInfo>& outcome) {
  if (isAlreadyLogged(outcome)) return;
  if (!outcome.ok()) {
    // AppBoard_iPhone answers this by opening the route "main" with the sign-in stack over it.
    app().notifications().post(ShellNotifications::loginStateChange, false);
    return;
  }
  app().shared<SettingsStore>().set("loginStatus", Json("logined"));
  if (ImClient* im = imClient(); im && !im->moveDataToNewDatabase()) im->loadDataFromDatabase();
}

// A success posts no loginStateChange; it posts the two number notifications and fetches the
// groups, whose result is not used here.
void AppDelegate::didAutoLogin(const ImResult<ImLoginInfo>& outcome) {
  if (isAlreadyLogged(outcome)) return;
  if (!outcome.ok()) {
    app().notifications().post(ShellNotifications::loginStateChange, false);
    return;
  }
  app().notifications().post(ShellNotifications::remoteChangeNumber, this);
  app().notifications().post(ShellNotifications::messageChangeNumber, this);
  if (ImClient* im = imClient()) im->fetchMyGroups([](const ImResult<std::vector<ImGroup>>&) {});
}

void AppDelegate::didReceiveBuddyRequest(const ImUserName& applicant, const std::string& message) {
  if (applicant.empty()) return;
  const std::string& name = applicant.text();
  std::string text = message.empty() ? formatObjects(localized("friend.somebodyAddWithName"), {name}) : message;
  // applyStyle tells the kinds of request apart: 0 here, 2 for a group application.
  app().shared<ApplyViewController>().addNewApply(
      Json{{"title", name}, {"username", name}, {"applyMessage", text}, {"applyStyle", 0}});
}

void AppDelegate::didReceiveGroupApplication(const ImGroupApplication& application, const ImFailure& error) {
  if (application.groupId.empty() || application.applicant.empty()) return;
  const std::string& applicant = application.applicant.text();
  // Built before the error check because both ways out need it: the alert quotes it and the filed
  // request stores it. A reason, when given, goes in as a third argument.
  std::string message = application.reason.empty()
                            ? formatObjects(localized("group.applyJoin"), {applicant, application.groupName})
                            : formatObjects(localized("group.applyJoinWithName"),
                                            {applicant, application.groupName, application.reason});
  if (error) {
    showAlert(localized("error"), formatObjects(localized("group.sendApplyFail"), {message, error->description}));
    return;
  }
  app().shared<ApplyViewController>().addNewApply(Json{{"title", application.groupName},
                                                                {"groupId", application.groupId.text()},
                                                                {"username", applicant},
                                                                {"groupname", application.groupName},
                                                                {"applyMessage", message},
                                                                {"applyStyle", 2}});
}

void AppDelegate::showAlert(const std::string& title, const std::string& message) {
  // The only button takes the cancel place, and no delegate is set, so closing the alert has no
  // further effect here.
  AlertDialog::make(app(), title, message, localized("ok"), {})->show();
}

void AppDelegate::didRefuseGroupApplication(const ImGroupId&, const std::string& groupName,
                                            const std::string& reason, const ImFailure&) {
  // A given reason replaces the standard sentence as a whole, so the group's name is not added to
  // it.
  showAlert(localized("prompt"),
            reason.empty() ? formatObjects(localized("group.beRefusedToJoin"), {groupName}) : reason);
}

}  // namespace qzv
