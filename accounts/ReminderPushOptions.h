// The push options of the ImClient that the notification settings change:
// the no-disturb hours (off: flag off, hours -1 to -1; all day: flag on,
// hours 0 to 24) and the display style with the stored member's nickname
// (set in the options and as the client's push nickname). Each call reads
// the client's current options and sends one asynchronous update; nothing
// waits for or acts on the outcome. Changes made together go in one call,
// since an update does not show in the options until it has run.
//
// Stateless; main-loop thread only. Does nothing without an ImClient.
#pragma once

#include <optional>

namespace qzv {

class Application;

class ReminderPushOptions {
 public:
  // No-disturb all day when `allDay`, else off.
  static void setNoDisturb(Application& app, bool allDay);
  // Display style 1 (details) or 0 (a notice without them), and the
  // nickname of the stored member's record.
  static void setDisplayDetails(Application& app, bool details);
  // Both changes in one update; an absent one leaves its options as they are.
  static void change(Application& app, std::optional<bool> noDisturbAllDay, std::optional<bool> details);
};

}  // namespace qzv
