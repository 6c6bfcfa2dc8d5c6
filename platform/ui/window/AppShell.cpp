/*
 * Turns platform reports into delegate calls and notifications, with state_ filtering out the
 * reports that change nothing. enterBackground() passes through resignActive(), and becomeActive()
 * from the background passes through enterForeground(), so the delegate sees the steps in between.
 * Where a report has both a hook and a notification, the hook runs first and observers find the
 * delegate already updated. Remote and local notifications reach the delegate's hook only.
 */
#include "platform/ui/window/AppShell.h"

#include "platform/core/Application.h"
#include "platform/ui/window/Window.h"

namespace qzv {

AppShell::AppShell(Application& app) : app_(app) {}

Window& AppShell::window() const { return app_.shared<Window>(); }

void AppShell::post(const char* name) { app_.notifications().post(name, this); }

void AppShell::launch() {
  if (launched_) return;
  launched_ = true;
  // The call is made for its effect: the Window must exist before load() runs.
  window();
  load();
  window().makeKeyAndVisible();
  state_ = State::active;
  // No didBecomeActive goes out here, and a becomeActive() right after returns early because
  // state_ is already active.
  post(didFinishLaunchingNotification);
}

void AppShell::resignActive() {
  if (state_ != State::active) return;
  state_ = State::inactive;
  applicationWillResignActive();
  post(willResignActiveNotification);
}

void AppShell::enterBackground() {
  resignActive();
  if (state_ == State::background) return;
  state_ = State::background;
  applicationDidEnterBackground();
  post(didEnterBackgroundNotification);
}

void AppShell::enterForeground() {
  if (state_ != State::background) return;
  // Coming back stops at inactive; becomeActive() makes the last step.
  state_ = State::inactive;
  applicationWillEnterForeground();
  post(willEnterForegroundNotification);
}

void AppShell::becomeActive() {
  if (state_ == State::active) return;
  if (state_ == State::background) enterForeground();
  state_ = State::active;
  applicationDidBecomeActive();
  post(didBecomeActiveNotification);
}

void AppShell::receiveMemoryWarning() { post(didReceiveMemoryWarningNotification); }

void AppShell::protectedDataWillBecomeUnavailable() { post(protectedDataWillBecomeUnavailableNotification); }

void AppShell::protectedDataDidBecomeAvailable() { post(protectedDataDidBecomeAvailableNotification); }

void AppShell::terminate() {
  applicationWillTerminate();
  post(willTerminateNotification);
  // unload() runs last, so the terminate hook and its observers still have what load() set up.
  unload();
}

bool AppShell::openUrl(const std::string& url, const std::string& sourceApplication) {
  return applicationOpenUrl(url, sourceApplication);
}

void AppShell::registeredForRemoteNotifications(const std::string& deviceToken) {
  applicationDidRegisterForRemoteNotifications(deviceToken);
  app_.notifications().post(didRegisterForRemoteNotificationsNotification, this, Json{{"token", deviceToken}});
}

void AppShell::failedToRegisterForRemoteNotifications(const std::string& error) {
  applicationDidFailToRegisterForRemoteNotifications(error);
  app_.notifications().post(didFailToRegisterForRemoteNotificationsNotification, this, Json{{"error", error}});
}

void AppShell::receiveRemoteNotification(const Json& userInfo) { applicationDidReceiveRemoteNotification(userInfo); }

void AppShell::receiveLocalNotification(const Json& userInfo) { applicationDidReceiveLocalNotification(userInfo); }

}  // namespace qzv
