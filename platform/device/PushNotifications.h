// Remote and local notifications of the phone: registration for pushes with
// its device token, scheduled local notifications and the application icon's
// badge number. An Application service (app.install<PushNotifications>());
// main-loop thread only; every handler runs on the main loop.
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Json.h"

#include <functional>
#include <string>
#include <vector>

namespace qzv {

// The kinds of alert a registration asks for; combine with |.
enum NotificationType : unsigned {
  notificationBadge = 1u << 0,
  notificationSound = 1u << 1,
  notificationAlert = 1u << 2,
};

struct LocalNotification {
  // The sound name that stands for the system's default notification sound.
  static constexpr const char* defaultSound = "default";

  TimePoint fireDate;
  std::string timeZone;     // IANA name; empty for the device's default
  std::string soundName;    // empty for no sound
  std::string alertAction;  // the action text, "打开"
  std::string alertBody;
  Json userInfo;  // null when none
};

struct PushHandlers {
  // The device token as 64 lower-case hexadecimal characters.
  std::function<void(const std::string& hexToken)> registered;
  // Why no token could be had.
  std::function<void(const std::string& error)> registrationFailed;
  std::function<void(const Json& payload)> remoteNotification;
  std::function<void(const LocalNotification&)> localNotification;
};

class PushNotifications {
 public:
  virtual ~PushNotifications() = default;

  // Replaces the handlers that later events go to.
  virtual void setHandlers(PushHandlers handlers) = 0;

  // The newer registration: the alert types first, then the remote registration.
  virtual void registerUserNotificationSettings(unsigned types) = 0;
  virtual void registerForRemoteNotifications() = 0;
  // The older registration in one step.
  virtual void registerForRemoteNotificationTypes(unsigned types) = 0;
  // The types registered so far (0 before any registration).
  virtual unsigned registeredTypes() const = 0;

  // Schedules `notification` to fire at its date (at once when the date has
  // passed); a fired notification leaves the scheduled list.
  virtual void scheduleLocalNotification(LocalNotification notification) = 0;
  virtual std::vector<LocalNotification> scheduledLocalNotifications() const = 0;
  virtual void cancelAllLocalNotifications() = 0;

  // While writes are held, a new device token is handed over but kept only
  // when they are released (false); a stand-in that keeps nothing ignores it.
  virtual void holdWrites(bool held) { (void)held; }

  virtual void setApplicationIconBadgeNumber(int number) = 0;
  virtual int applicationIconBadgeNumber() const = 0;
};

}  // namespace qzv
