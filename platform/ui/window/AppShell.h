// The application object base: the client's delegate derives from it.
// launch() creates the window, runs the delegate's load() (the window
// exists, nothing is visible yet), makes the window key and visible and
// posts didFinishLaunchingNotification with the shell as object. The platform (the
// desktop window, tests) reports the application's life to the shell,
// which calls the delegate's handler and posts the matching notification;
// terminate() also runs unload().
//
// Owned by main (or a test). Main-loop thread only.
#pragma once

#include "platform/core/Json.h"

#include <string>

namespace qzv {

class Application;
class Window;

class AppShell {
 public:
  // Notification names; the object is the shell.
  static constexpr const char* didFinishLaunchingNotification = "qzv.application.didFinishLaunching";
  static constexpr const char* didEnterBackgroundNotification = "qzv.application.didEnterBackground";
  static constexpr const char* willEnterForegroundNotification = "qzv.application.willEnterForeground";
  static constexpr const char* didBecomeActiveNotification = "qzv.application.didBecomeActive";
  static constexpr const char* willResignActiveNotification = "qzv.application.willResignActive";
  static constexpr const char* didReceiveMemoryWarningNotification = "qzv.application.didReceiveMemoryWarning";
  static constexpr const char* willTerminateNotification = "qzv.application.willTerminate";
  static constexpr const char* protectedDataWillBecomeUnavailableNotification = "qzv.application.protectedDataWillBecomeUnavailable";
  static constexpr const char* protectedDataDidBecomeAvailableNotification = "qzv.application.protectedDataDidBecomeAvailable";
  static constexpr const char* didRegisterForRemoteNotificationsNotification = "qzv.application.didRegisterForRemoteNotifications";
  static constexpr const char* didFailToRegisterForRemoteNotificationsNotification =
      "qzv.application.didFailToRegisterForRemoteNotifications";

  enum class State { inactive, active, background };

  explicit AppShell(Application& app);
  virtual ~AppShell() = default;
  AppShell(const AppShell&) = delete;
  AppShell& operator=(const AppShell&) = delete;

  Application& app() const { return app_; }
  Window& window() const;
  State state() const { return state_; }
  // Badge number of the application's icon.
  int iconBadgeNumber() const { return badge_; }
  void setIconBadgeNumber(int number) { badge_ = number; }

  // Starts the client (see above); then the application is active.
  void launch();

  // What the platform reports.
  void resignActive();
  void enterBackground();
  void enterForeground();
  void becomeActive();
  void receiveMemoryWarning();
  void protectedDataWillBecomeUnavailable();
  void protectedDataDidBecomeAvailable();
  void terminate();
  // The client opened with an address; returns whether the delegate took it.
  bool openUrl(const std::string& url, const std::string& sourceApplication);
  void registeredForRemoteNotifications(const std::string& deviceToken);
  void failedToRegisterForRemoteNotifications(const std::string& error);
  void receiveRemoteNotification(const Json& userInfo);
  void receiveLocalNotification(const Json& userInfo);

 protected:
  virtual void load() {}
  virtual void unload() {}
  virtual void applicationWillResignActive() {}
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}
  virtual void applicationDidBecomeActive() {}
  virtual void applicationWillTerminate() {}
  virtual bool applicationOpenUrl(const std::string& /*url*/, const std::string& /*sourceApplication*/) {
    return false;
  }
  virtual void applicationDidRegisterForRemoteNotifications(const std::string& /*deviceToken*/) {}
  virtual void applicationDidFailToRegisterForRemoteNotifications(const std::string& /*error*/) {}
  virtual void applicationDidReceiveRemoteNotification(const Json& /*userInfo*/) {}
  virtual void applicationDidReceiveLocalNotification(const Json& /*userInfo*/) {}

 private:
  void post(const char* name);

  Application& app_;
  State state_ = State::inactive;
  int badge_ = 0;
  bool launched_ = false;
};

}  // namespace qzv
