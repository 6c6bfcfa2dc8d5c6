// The message-centre area of the server API. Until the message centre is
// built it carries the operations the tab boards, the shell's and the
// settings' pages use: getMessageInfo, GET "qzv.msg.info.get" (300 s) with
// the stored member's "uid" (the notice summary); getAppAddress, GET "qzv.user.score.get" without business parameters (the
// address of the client's page in the application store); getReminder, GET
// "qzv.reminder.config.get" with the stored member's "uid"; editReminder,
// POST "qzv.reminder.config.edit" (300 s) with "uid" and one flipped switch
// from the input "dict" (a ReminderChange): its "type" as the key with its
// "value", or for "catas" the key "catas" with the pretty JSON text of
// {"catas": [the change's "catas"]}.
//
// One per Application (app.shared<MessageController>()), made at launch.
// Main-loop thread only.
#pragma once

#include "platform/api/ApiController.h"

#include <string>
#include <string_view>

namespace qzv {

class MessageController : public ApiController {
 public:
  static constexpr std::string_view className = "MessageController";

  explicit MessageController(Application& app);

  static constexpr OperationName getMessageInfo{className, "getMessageInfo"};
  static constexpr OperationName getAppAddress{className, "getAppAddress"};
  static constexpr OperationName getReminder{className, "getReminder"};
  static constexpr OperationName editReminder{className, "editReminder"};
};

}  // namespace qzv
