// The names of the notifications that tie the shell to the tab boards of the
// other subsystems. All are posted synchronously on the main loop; observers
// match the name and accept any object.
#pragma once

namespace qzv {

struct ShellNotifications {
  // Object YES after a sign-in, NO after a failed automatic sign-in, none
  // after a sign-out or leaving on a sign-in elsewhere. The root board counts
  // the client as signed in only for YES with automatic sign-in on.
  static constexpr const char* loginStateChange = "loginStateChange";
  // The market tab reads the message summary again.
  static constexpr const char* remoteChangeNumber = "receiveRemoteNotificationchangeNumber";
  // The market tab reads the reminder settings and the message summary again.
  static constexpr const char* remoteChangeMessageNumber = "receiveRemoteNotificationchangeMesageNumber";
  // The messages tab reads the message summary again.
  static constexpr const char* messageChangeNumber = "messageNotificationchangeNumber";
  // {"num": the unread total}: the tab bar's badge.
  static constexpr const char* changeMessageNumber = "changeMesageNumber";
  // {"uid": the scanned text}, posted by the QR scanner once it has closed.
  static constexpr const char* erweima = "erweima";
};

}  // namespace qzv
