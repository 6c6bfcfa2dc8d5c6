// The category switches of the notification settings ("功能提醒"): chat
// messages ("1"), group-join applications ("3"), trade notices ("4") and
// feed notices ("5"). It shows only the categories it was opened with
// (never reading the server itself); each flipped switch goes to the server
// at once as a ReminderChange of type "catas". The chat category also sets
// the ImClient's no-disturb hours.
//
// Made anew for each opening, with a MessageManageModel of its own; owned
// by the stack of the board that opens it. Main-loop thread only.
#pragma once

#include "accounts/ReminderSwitchBoard.h"
#include "platform/core/Json.h"

namespace qzv {

class UserMessageActionBoard_iPhone : public ReminderSwitchBoard {
 public:
  static constexpr std::string_view declaredClass = "UserMessageActionBoard_iPhone";
  explicit UserMessageActionBoard_iPhone(Application& app);

  // The "reminder_catas" list of the configuration the opener read: entries
  // {"reminder_cata": {"cata_id"}, "cata_enabled"}.
  void setReminderCatas(Json catas) { reminderCatas_ = std::move(catas); }
  const Json& reminderCatas() const { return reminderCatas_; }

 protected:
  void willAppear() override;
  Json flipped(std::size_t index, bool on) override;

 private:
  Json reminderCatas_;
};

}  // namespace qzv
