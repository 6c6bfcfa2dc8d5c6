/*
 * Changes the push options by copying the client's current ones, altering the fields asked for and
 * sending the whole set back. The two setters are thin wrappers that pass one change to the shared
 * path and leave the other absent.
 */
#include "accounts/ReminderPushOptions.h"

#include "accounts/CurrentUserStore.h"
#include "platform/core/Application.h"
#include "platform/im/ImClient.h"

#include <string>

namespace qzv {

namespace {

void update(Application& app, ImClient& im, const ImPushOptions& options) {
  // The callback runs later, so it captures the application's log and none of this call's locals.
  Log& log = app.log();
  im.updatePushOptions(options, [&log](const ImFailure& failure) {
    if (failure) log.debug("push options not updated: " + failure->description);
  });
}

}  // namespace

void ReminderPushOptions::setNoDisturb(Application& app, bool allDay) { change(app, allDay, std::nullopt); }

void ReminderPushOptions::setDisplayDetails(Application& app, bool details) { change(app, std::nullopt, details); }

void ReminderPushOptions::change(Application& app, std::optional<bool> noDisturbAllDay, std::optional<bool> details) {
  ImClient* im = app.find<ImClient>();
  if (!im || (!noDisturbAllDay && !details)) return;
  ImPushOptions options = im->pushOptions();
  if (noDisturbAllDay) {
    options.noDisturbing = *noDisturbAllDay;
    options.noDisturbStartHour = *noDisturbAllDay ? 0 : -1;
    options.noDisturbEndHour = *noDisturbAllDay ? 24 : -1;
  }
  if (details) {
    auto record = app.shared<CurrentUserStore>().read();
    // Without a stored member the nickname becomes empty, and that empty value is still sent.
    const std::string nickname = record ? textAt(*record, "user_nick") : std::string();
    options.displayStyle = *details ? ImPushDisplayStyle::summary : ImPushDisplayStyle::plain;
    options.nickname = nickname;
    Log& log = app.log();
    // The nickname goes out as a request of its own, separate from the options update below; a
    // failure of either is only logged.
    im->setPushNickname(nickname, [&log](const ImFailure& failure) {
      if (failure) log.debug("push nickname not set: " + failure->description);
    });
  }
  update(app, *im, options);
}

}  // namespace qzv
