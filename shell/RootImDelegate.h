// The root board's instant-messaging delegate: it turns new instant
// messages into badge refreshes (client active) or local notifications (in
// the background), except during no-disturb hours and for groups whose
// pushes are ignored; rings and accepts a friend request at once; and on a
// sign-in of the account on another device signs out of the ImClient and,
// while the root board is shown, offers "退出" (leave: the market route,
// signed out with push unbound, the store cleared) or "重新登陆".
//
// Owned by the root board (shared_ptr), which registers it with the
// ImClient and lets it go at its unload; a late reply or alert button then
// reaches nothing. Main-loop thread only.
#pragma once

#include "platform/core/Clock.h"
#include "platform/im/ImClientDelegate.h"
#include "platform/ui/dialog/AlertDialogDelegate.h"

#include <functional>
#include <memory>
#include <optional>

namespace qzv {

class Application;
class ImClient;

class RootImDelegate : public ImClientDelegate,
                       public AlertDialogDelegate,
                       public std::enable_shared_from_this<RootImDelegate> {
 public:
  static constexpr Duration soundInterval = std::chrono::seconds(3);

  // `openMarket` opens the market route of the root board (the leave button).
  RootImDelegate(Application& app, std::function<void()> openMarket);
  RootImDelegate(const RootImDelegate&) = delete;
  RootImDelegate& operator=(const RootImDelegate&) = delete;

  // The root board came on screen: the other-device alert may show.
  void rootShown() { isShow_ = true; }

  // Whether a message of the group may raise a notification: not when the
  // member ignores the group's pushes.
  bool needShowNotification(const ImGroupId& group) const;
  // Schedules the local notification of `message` for now.
  void showNotificationWithMessage(const ImMessage& message);
  // The new-message sound and vibration, at most once in soundInterval.
  void playSoundAndVibration() { ringForNewMessage(true, true); }
  // The sound and/or the vibration of a new message under the same limit:
  // whatever rang in the last soundInterval, this rings nothing.
  void ringForNewMessage(bool sound, bool vibrate);

  // ImClientDelegate.
  void didReceiveMessage(const ImMessagePtr& message) override;
  void didReceiveBuddyRequest(const ImUserName& applicant, const std::string& message) override;
  void didLoginFromOtherDevice() override;

  // The buttons of the other-device alert: 0 "退出" leaves (signed out, the
  // store cleared), 1 "重新登陆" signs in to the ImClient again.
  void alertViewClickedButtonAtIndex(AlertDialog& alert, int buttonIndex) override;

 private:
  void otherDeviceSignedOut();
  ImClient* imClient() const;

  Application& app_;
  std::function<void()> openMarket_;
  bool isShow_ = false;
  std::optional<TimePoint> lastPlaySoundDate_;
};

}  // namespace qzv
