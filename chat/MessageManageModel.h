// The message-centre model: one instance per board (Board::bindOwn),
// which receives every state of the messages the model sends. Until the
// message centre is built it carries the notice summary the tab boards
// read, the store-address request the about page uses and the reminder
// configuration of the notification settings. A
// succeeded reply is kept before the board sees it; a failed or cancelled
// one keeps nothing.
//
// Owned by its board. Main-loop thread only.
#pragma once

#include "platform/api/ScreenModel.h"
#include "platform/core/Json.h"

namespace qzv {

class MessageManageModel : public ScreenModel {
 public:
  explicit MessageManageModel(Application& app);

  // Asks for the signed-in member's notice summary (MessageSummaryRecord),
  // kept as msgInfo().
  ApiMessagePtr getMessageInfo(ApiResponder* requester = nullptr);
  // Asks for the address of the client's page in the application store.
  ApiMessagePtr getAppAddress(ApiResponder* requester = nullptr);
  // Asks for the signed-in member's reminder configuration.
  ApiMessagePtr getReminder(ApiResponder* requester = nullptr);
  // Sends one flipped switch, a ReminderChange: {"type": "allow_msg",
  // "allow_sound", "allow_shake" or "show_detail", "value": 1 or 0} or
  // {"type": "catas", "catas": {"cata_id": text, "enabled": 1 or 0}}.
  ApiMessagePtr editReminder(const Json& change, ApiResponder* requester = nullptr);

  // "address" of the last succeeded store-address reply (null when it had none).
  const Json& address() const { return address_; }
  // "reminderConfig" of the last succeeded configuration reply (null when it had none).
  const Json& reminderConfig() const { return reminderConfig_; }

 private:
  Json address_;
  Json reminderConfig_;
};

}  // namespace qzv
