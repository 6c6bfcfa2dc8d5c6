/*
 * Loads the reminder configuration at each appearance, shows it on the switches and turns each
 * flip into a one-field change. willAppear sends the request, and its reply leads to configRead,
 * which stores the configuration, sets the push options and turns switches on. The stored copy
 * also supplies the list for the category board.
 */
#include "accounts/UserMessageBoard_iPhone.h"

#include "accounts/ReminderPushOptions.h"
#include "accounts/UserMessageActionBoard_iPhone.h"
#include "chat/MessageController.h"
#include "chat/MessageManageModel.h"
#include "platform/ui/board/BoardStack.h"

namespace qzv {

namespace {

// Per switch: the configuration field read and the type written.
struct MainSwitch {
  const char* field;
  const char* type;
};
// The order is the switch index that flipped() receives. The names differ only at index 1, which
// reads allow_detail but writes show_detail.
constexpr std::array<MainSwitch, ReminderSwitchBoard::switchCount> mainSwitches = {{
    {"allow_msg", "allow_msg"},
    {"allow_detail", "show_detail"},
    {"allow_sound", "allow_sound"},
    {"allow_shake", "allow_shake"},
}};

bool isOn(const Json& record, const char* field) { return intAt(record, field).value_or(0) >= 1; }

}  // namespace

UserMessageBoard_iPhone::UserMessageBoard_iPhone(Application& app)
    : ReminderSwitchBoard(app, "消息通知", {101, 102, 103, 104}) {
  declareClass(declaredClass);
  handle("action", &UserMessageBoard_iPhone::openCategories);
  onReply(MessageController::getReminder, &UserMessageBoard_iPhone::configRead);
}

void UserMessageBoard_iPhone::willAppear() { messageManageModel().getReminder(this); }

void UserMessageBoard_iPhone::openCategories(ViewSignal&) {
  auto categories = Board::make<UserMessageActionBoard_iPhone>(app());
  if (const Json* catas = member(reminderConfig_, "reminder_catas")) categories->setReminderCatas(*catas);
  stack()->push(categories, true);
}

Json UserMessageBoard_iPhone::flipped(std::size_t index, bool on) {
  // No-disturb is the opposite of the first switch: notices on means no-disturb off. Indexes 2 and
  // 3 change no push option here.
  if (index == 0) ReminderPushOptions::setNoDisturb(app(), !on);
  if (index == 1) ReminderPushOptions::setDisplayDetails(app(), on);
  return {{"type", mainSwitches[index].type}, {"value", on ? 1 : 0}};
}

void UserMessageBoard_iPhone::configRead(const ApiReply&) {
  // The configuration comes from the model and not from the reply argument, so the model must have
  // stored it before this handler runs.
  reminderConfig_ = messageManageModel().reminderConfig();
  const bool notices = isOn(reminderConfig_, "allow_msg");
  ReminderPushOptions::change(app(), !notices,
                              isOn(reminderConfig_, "allow_detail") ? std::optional<bool>(true) : std::nullopt);
  for (std::size_t i = 0; i < mainSwitches.size(); ++i)
    if (isOn(reminderConfig_, mainSwitches[i].field)) showOn(i);
}

}  // namespace qzv
