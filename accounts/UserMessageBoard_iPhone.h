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

#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <array>
#include <memory>

namespace qzv {

class MessageManageModel;
class Switch;

class UserMessageBoard_iPhone : public Board {
 public:
  explicit UserMessageBoard_iPhone(Application& app);
  ~UserMessageBoard_iPhone() override;

  // The last configuration read (a ReminderConfigRecord); null until one was.
  const Json& reminderConfig() const { return reminderConfig_; }

 protected:
  void load() override;
  void unload() override;

 private:
  void createViews();
  void openCategories(ViewSignal& signal);
  void stateChanged(ViewSignal& signal);
  void handleMessage_MessageController_getReminder(ApiMessage& message);
  void handleMessage_MessageController_editReminder(ApiMessage& message);

  std::unique_ptr<MessageManageModel> messageManageModel_;
  // one, two, three, four: notices, details, sound, vibration.
  std::array<std::shared_ptr<Switch>, 4> switches_;
  Json reminderConfig_;
};

}  // namespace qzv
