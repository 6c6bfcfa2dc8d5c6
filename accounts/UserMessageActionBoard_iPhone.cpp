/*
 * Shows the category switches from a list handed in beforehand and turns each flip into a change
 * record. The opener has to call setReminderCatas before the board appears, since willAppear reads
 * that list. The position in `categories` ties a switch to its category id, in both directions.
 */
#include "accounts/UserMessageActionBoard_iPhone.h"

#include "accounts/ReminderPushOptions.h"

namespace qzv {

namespace {

// The category (NoticeCategory) of each switch.
constexpr std::array<int, ReminderSwitchBoard::switchCount> categories = {1, 3, 4, 5};
constexpr int chatCategory = 1;

}  // namespace

UserMessageActionBoard_iPhone::UserMessageActionBoard_iPhone(Application& app)
    : ReminderSwitchBoard(app, "功能提醒", {111, 112, 113, 114}) {
  declareClass(declaredClass);
}

void UserMessageActionBoard_iPhone::willAppear() {
  if (!reminderCatas_.is_array()) return;
  for (const Json& entry : reminderCatas_) {
    const Json* cata = member(entry, "reminder_cata");
    // An entry without a readable id gets 0, which matches no category and so turns nothing on.
    const long long category = cata ? intAt(*cata, "cata_id").value_or(0) : 0;
    const bool enabled = intAt(entry, "cata_enabled").value_or(0) >= 1;
    if (category == chatCategory) ReminderPushOptions::setNoDisturb(app(), !enabled);
    for (std::size_t i = 0; i < categories.size(); ++i)
      if (categories[i] == category && enabled) showOn(i);
  }
}

Json UserMessageActionBoard_iPhone::flipped(std::size_t index, bool on) {
  if (categories[index] == chatCategory) ReminderPushOptions::setNoDisturb(app(), !on);
  // Switching index 2 off gives cata_id "4" and enabled 0.
  return {{"type", "catas"}, {"catas", {{"cata_id", std::to_string(categories[index])}, {"enabled", on ? 1 : 0}}}};
}

}  // namespace qzv
