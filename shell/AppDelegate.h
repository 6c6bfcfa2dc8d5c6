// The client's application delegate: the entry the program's main starts.
// Its load configures the navigation bars, installs the shared root board
// as the window's root, configures the sharing library and registers for
// push notifications; once the shell reports the launch it starts the
// instant-messaging glue. It dispatches the addresses that open the client
// (payment returns to the payment library, the rest to the sharing
// library) and hands every application life-cycle event to the ImClient.
//
// The glue (AppDelegateImGlue.cpp) starts the ImClient and the usage
// analytics, keeps the push device token, reacts to the automatic sign-in
// and files incoming friend and group requests. Where both units would
// handle one event, the glue's handler is the one defined.
//
// While it lives the delegate is the Application's AppShell
// (app.find<AppShell>()), so boards can read the application's state.
//
// Owned by main (or a test); made before launch(). Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/core/Observation.h"
#include "platform/im/ImClientDelegate.h"
#include "platform/ui/window/AppShell.h"

#include <optional>
#include <string>
#include <vector>

namespace qzv {

class ImClient;

class AppDelegate : public AppShell, public ImClientDelegate {
 public:
  explicit AppDelegate(Application& app);
  ~AppDelegate() override;

  // Starts what the first screen needs and can be made beside the rest of
  // the start-up: the first-run page's picture, decoded on a thread of its
  // own, when this data folder has not been past the first run. Call as soon
  // as `app` exists; load() calls it too (a second call adds nothing).
  static void prepareLaunch(Application& app);

  // Holds the start-up's writes that the first frame does not need (the
  // device token file and setting, the analytics lines) until
  // releaseStartUpWrites(), which the program calls once its first frame is
  // out. Call before launch().
  void holdStartUpWrites();
  // Writes what was held, in order; a no-op when nothing is held.
  void releaseStartUpWrites();

  // --- the instant-messaging glue
  // The start-up of the ImClient, the analytics and the life-cycle
  // forwarding, run once the shell has launched.
  void startInstantMessaging(const AppShell* application);
  // The push device token (64 hexadecimal characters): kept as the setting
  // "token" and handed to the ImClient.
  void didRegisterForRemoteNotificationsWithDeviceToken(const std::string& hexToken);
  // A refused push registration: handed to the ImClient, nothing else.
  void didFailToRegisterForRemoteNotificationsWithError(const std::string& error);

  // ImClientDelegate.
  void willAutoLogin(const ImResult<ImLoginInfo>& outcome) override;
  void didAutoLogin(const ImResult<ImLoginInfo>& outcome) override;
  void didReceiveBuddyRequest(const ImUserName& applicant, const std::string& message) override;
  void didReceiveGroupApplication(const ImGroupApplication& application, const ImFailure& error) override;
  void didRefuseGroupApplication(const ImGroupId& group, const std::string& groupName, const std::string& reason,
                                 const ImFailure& error) override;

 protected:
  void load() override;
  bool applicationOpenUrl(const std::string& url, const std::string& sourceApplication) override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void applicationWillTerminate() override;
  void applicationDidReceiveRemoteNotification(const Json& userInfo) override;
  void applicationDidReceiveLocalNotification(const Json& userInfo) override;

 private:
  // Badge, sound and alert: the newer registration from system 8.0 on, else the older one.
  void registerForPushNotifications();
  bool systemHasNewerPushRegistration() const;
  void forwardLifeCycleEvents();
  void handToImClient(ImAppEvent event);
  void showAlert(const std::string& title, const std::string& message);
  ImClient* imClient() const;
  std::string localized(const char* key) const;
  void holdServiceWrites(bool held);
  // Kept as the setting "token".
  void keepToken(const Json& token);

  Observation launched_;
  std::vector<Observation> lifeCycleForwarding_;
  bool writesHeld_ = false;
  std::optional<Json> heldToken_;
};

}  // namespace qzv
