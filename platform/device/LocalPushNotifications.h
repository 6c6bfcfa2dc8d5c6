// This machine's notifications. There is no push service here, so no remote
// notification ever arrives; the device token is 32 random bytes made once
// per data folder and kept in Library/DeviceToken (never logged), at once or,
// while writes are held, when they are released. Local
// notifications fire on the main loop at their date and are then kept in the
// delivered list, which the window shows. Owned by the Application; main-loop
// thread only.
#pragma once

#include "platform/device/PushNotifications.h"

#include "platform/core/MainLoop.h"
#include "platform/device/DeviceResult.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace qzv {

class Application;

class LocalPushNotifications final : public PushNotifications {
 public:
  explicit LocalPushNotifications(Application& app);
  ~LocalPushNotifications() override;
  LocalPushNotifications(const LocalPushNotifications&) = delete;
  LocalPushNotifications& operator=(const LocalPushNotifications&) = delete;

  void setHandlers(PushHandlers handlers) override { handlers_ = std::move(handlers); }
  void registerUserNotificationSettings(unsigned types) override { types_ |= types; }
  void registerForRemoteNotifications() override;
  void registerForRemoteNotificationTypes(unsigned types) override;
  unsigned registeredTypes() const override { return types_; }
  void holdWrites(bool held) override;

  void scheduleLocalNotification(LocalNotification notification) override;
  std::vector<LocalNotification> scheduledLocalNotifications() const override;
  void cancelAllLocalNotifications() override;

  void setApplicationIconBadgeNumber(int number) override { badge_ = number; }
  int applicationIconBadgeNumber() const override { return badge_; }

  // The notifications that fired, oldest first.
  const std::vector<LocalNotification>& deliveredLocalNotifications() const { return delivered_; }
  std::filesystem::path tokenFile() const;

 private:
  void fire(TimerId timer);
  // The kept token, or a new one, kept at once unless writes are held.
  DeviceResult<std::string> token();
  DeviceResult<std::string> keep(std::string bytes);

  Application& app_;
  PushHandlers handlers_;
  unsigned types_ = 0;
  int badge_ = 0;
  std::optional<std::string> token_;
  bool held_ = false;
  bool unkept_ = false;
  std::map<TimerId, LocalNotification> scheduled_;
  std::vector<LocalNotification> delivered_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
