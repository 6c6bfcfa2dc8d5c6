/*
 * Decides, for events from the ImClient, whether the member sees a badge refresh, a local
 * notification, a ring or an alert. A message passes the no-disturb and ignored-group checks
 * before the application's state picks the route. A sign-in elsewhere starts an asynchronous
 * sign-out whose reply raises the alert, and the alert's button then leaves or signs in again.
 * isShow_ links these steps: showing the alert lowers it, and a button or rootShown raises it, so
 * alerts do not pile up.
 */
#include "shell/RootImDelegate.h"

#include "accounts/CurrentUserStore.h"
#include "common/DateFormatter.h"
#include "common/ShellNotifications.h"
#include "platform/core/Application.h"
#include "platform/device/PushNotifications.h"
#include "platform/im/ImClient.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/window/AppShell.h"
#include "shell/NewMessageNotice.h"

#include <algorithm>

namespace qzv {

namespace {

// A moment as the debug log writes dates: "2026-01-01 00:00:00 +0000".
std::string logDate(TimePoint moment) {
  DateFormatter formatter = DateFormatter::dateFormatterWithFormat("yyyy-MM-dd HH:mm:ss Z");
  formatter.setTimeZone("GMT");
  formatter.setLocale("en_US_POSIX");
  return formatter.format(moment);
}

// Without an AppShell the application counts as inactive, so a message takes the
// local-notification route.
bool applicationIsActive(Application& app) {
  AppShell* shell = app.find<AppShell>();
  return shell && shell->state() == AppShell::State::active;
}

}  // namespace

// `openMarket` must hold a callable, because the leave button invokes it unchecked.
RootImDelegate::RootImDelegate(Application& app, std::function<void()> openMarket)
    : app_(app), openMarket_(std::move(openMarket)) {}

ImClient* RootImDelegate::imClient() const { return app_.find<ImClient>(); }

bool RootImDelegate::needShowNotification(const ImGroupId& group) const {
  ImClient* im = imClient();
  if (!im) return true;
  std::vector<ImGroupId> ignored = im->ignoredGroupIds();
  return std::find(ignored.begin(), ignored.end(), group) == ignored.end();
}

void RootImDelegate::didReceiveMessage(const ImMessagePtr& message) {
  ImClient* im = imClient();
  if (!im || !message) return;
  if (im->pushOptions().noDisturbing) return;
  // A conversation without a group skips the ignore list.
  if (std::optional<ImGroupId> group = message->conversation.group(); group && !needShowNotification(*group)) return;
  if (applicationIsActive(app_)) {
    app_.notifications().post(ShellNotifications::remoteChangeMessageNumber, this);
    app_.notifications().post(ShellNotifications::messageChangeNumber, this);
    return;
  }
  showNotificationWithMessage(*message);
}

void RootImDelegate::showNotificationWithMessage(const ImMessage& message) {
  PushNotifications* push = app_.find<PushNotifications>();
  ImClient* im = imClient();
  if (!push || !im) return;
  LocalNotification notification;
  notification.fireDate = app_.now();
  notification.soundName = LocalNotification::defaultSound;
  notification.alertAction = "打开";
  notification.alertBody = newMessageNoticeBody(message, im->pushOptions(), im->joinedGroups());
  push->scheduleLocalNotification(std::move(notification));
}

void RootImDelegate::ringForNewMessage(bool sound, bool vibrate) {
  if (!sound && !vibrate) return;
  TimePoint now = app_.now();
  // The limit is strict and a skipped ring does not extend it: after a ring at 0 s, a call at 2 s
  // is skipped and one at 3 s rings. The time is shared, so a sound alone also holds back a
  // vibration.
  if (lastPlaySoundDate_ && now - *lastPlaySoundDate_ < soundInterval) {
    app_.log().debug("skip ringing & vibration " + logDate(now) + ", " + logDate(*lastPlaySoundDate_));
    return;
  }
  lastPlaySoundDate_ = now;
  if (ImClient* im = imClient()) {
    if (sound) im->playNewMessageSound();
    if (vibrate) im->playVibration();
  }
}

void RootImDelegate::didReceiveBuddyRequest(const ImUserName& applicant, const std::string&) {
  playSoundAndVibration();
  ImClient* im = imClient();
  if (!im || applicant.empty()) return;
  // The reply captures the log and not the delegate, which may be gone by then.
  im->acceptBuddyRequestAsync(applicant, [&log = app_.log()](const ImFailure& error) {
    if (!error) log.debug("发送同意成功");
  });
}

void RootImDelegate::didLoginFromOtherDevice() {
  ImClient* im = imClient();
  if (!im) return;
  // The reply's failure is ignored, so the alert follows either outcome. The weak pointer keeps a
  // pending sign-out from prolonging the delegate's life.
  im->logoffAsync(false, [weak = weak_from_this()](const ImFailure&) {
    if (auto self = weak.lock()) self->otherDeviceSignedOut();
  });
}

void RootImDelegate::otherDeviceSignedOut() {
  if (isShow_) {
    auto alert = AlertDialog::make(app_, "下线通知", "您的账号在另一台手机登陆。", "退出", {"重新登陆"});
    alert->setDelegate(std::weak_ptr<AlertDialogDelegate>(weak_from_this()));
    alert->show();
  }
  isShow_ = false;
}

void RootImDelegate::alertViewClickedButtonAtIndex(AlertDialog&, int buttonIndex) {
  // Raised before the index is looked at, so that the next sign-in elsewhere can alert again
  // whichever button was pressed.
  isShow_ = true;
  ImClient* im = imClient();
  CurrentUserStore& store = app_.shared<CurrentUserStore>();
  if (buttonIndex == 1) {
    std::optional<ImSignInAccount> credentials = store.imCredentials();
    if (im && credentials)
      im->loginAsync(ImUserName(credentials->name), credentials->password,
                     [&log = app_.log()](const ImResult<ImLoginInfo>& outcome) {
                       if (outcome) log.debug("登陆成功");
                     });
    return;
  }
  if (buttonIndex != 0) return;
  openMarket_();
  if (im) im->logoffAsync(true, [](const ImFailure&) {});
  // Posted before the store is cleared, so an observer running inside the post still finds the
  // member record.
  app_.notifications().post(ShellNotifications::loginStateChange);
  store.clear();
}

}  // namespace qzv
