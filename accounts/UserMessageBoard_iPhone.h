// The notification settings ("消息通知"), pushed by the settings page: four
// switches (new-message notices, details in notices, sound, vibration). At
// every appearance it reads the member's reminder configuration, turns on
// the switches whose fields are on and applies the configuration to the
// ImClient's push options; each flipped switch goes to the server at once
// as a ReminderChange. Its "action" row opens the category switches.
//
// Made anew for each opening, with a MessageManageModel of its own; owned
// by the settings page's stack. Main-loop thread only.
#pragma once

#include "accounts/ReminderSwitchBoard.h"
#include "platform/core/Json.h"

namespace qzv {

class UserMessageBoard_iPhone : public ReminderSwitchBoard {
 public:
  static constexpr std::string_view declaredClass = "UserMessageBoard_iPhone";
  explicit UserMessageBoard_iPhone(Application& app);

  // The last configuration read (a ReminderConfigRecord); null until one was.
  const Json& reminderConfig() const { return reminderConfig_; }

 protected:
  void willAppear() override;
  Json flipped(std::size_t index, bool on) override;

 private:
  void openCategories(ViewSignal& signal);
  void configRead(const ApiReply& reply);

  Json reminderConfig_;
};

}  // namespace qzv
