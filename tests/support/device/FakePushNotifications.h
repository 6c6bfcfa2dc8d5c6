// Notifications for screen tests: registration answers with the scripted
// token or failure, remote and local notifications are delivered on demand,
// and everything asked of it is recorded.
#pragma once

#include "platform/device/PushNotifications.h"

#include "platform/core/Application.h"

#include <optional>

namespace qzv::test {

class FakePushNotifications final : public PushNotifications {
 public:
  explicit FakePushNotifications(Application& app) : app_(app) {}

  // The token a registration reports; nullopt makes it fail with `failure`.
  std::optional<std::string> token = std::string(64, 'a');
  std::string failure = "registration refused";

  void setHandlers(PushHandlers handlers) override { handlers_ = std::move(handlers); }
  void registerUserNotificationSettings(unsigned types) override {
    types_ |= types;
    ++settingsRegistrations;
  }
  void registerForRemoteNotifications() override {
    ++remoteRegistrations;
    app_.loop().post([this] {
      if (token && handlers_.registered) handlers_.registered(*token);
      if (!token && handlers_.registrationFailed) handlers_.registrationFailed(failure);
    });
  }
  void registerForRemoteNotificationTypes(unsigned types) override {
    ++typeRegistrations;
    types_ |= types;
    registerForRemoteNotifications();
    --remoteRegistrations;
  }
  unsigned registeredTypes() const override { return types_; }
  void holdWrites(bool held) override { writesHeld = held; }
  bool writesHeld = false;

  void scheduleLocalNotification(LocalNotification notification) override { scheduled.push_back(std::move(notification)); }
  std::vector<LocalNotification> scheduledLocalNotifications() const override { return scheduled; }
  void cancelAllLocalNotifications() override { scheduled.clear(); }
  void setApplicationIconBadgeNumber(int number) override { badge = number; }
  int applicationIconBadgeNumber() const override { return badge; }

  // A push arriving from the service.
  void deliverRemote(const Json& payload) {
    if (handlers_.remoteNotification) handlers_.remoteNotification(payload);
  }
  // Fires the scheduled notification at `index` now.
  void fireLocal(std::size_t index) {
    LocalNotification fired = scheduled.at(index);
    scheduled.erase(scheduled.begin() + static_cast<std::ptrdiff_t>(index));
    if (handlers_.localNotification) handlers_.localNotification(fired);
  }

  std::vector<LocalNotification> scheduled;
  int badge = -1;
  int settingsRegistrations = 0;
  int remoteRegistrations = 0;
  int typeRegistrations = 0;

 private:
  Application& app_;
  PushHandlers handlers_;
  unsigned types_ = 0;
};

}  // namespace qzv::test
