// The push options of the ImClient that the notification settings change:
// the no-disturb hours (off: flag off, hours -1 to -1; all day: flag on,
// hours 0 to 24) and the display style with the stored member's nickname
// (set in the options and as the client's push nickname). Each change reads
// the client's current options and updates them asynchronously; nothing
// waits for or acts on the outcome.
//
// Stateless; main-loop thread only. Does nothing without an ImClient.
#pragma once

namespace qzv {

class Application;

class ReminderPushOptions {
 public:
  // No-disturb all day when `allDay`, else off.
  static void setNoDisturb(Application& app, bool allDay);
  // Display style 1 (details) or 0 (a notice without them), and the
  // nickname of the stored member's record.
  static void setDisplayDetails(Application& app, bool details);
};

}  // namespace qzv
