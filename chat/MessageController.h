// The message-centre area of the server API: the server's notices to a
// member (applications to join the member's groups, trade notices, feed
// notices), their read and delete state, the reminder settings and the
// address of the client's page in the application store. Eleven operations,
// one row each; the stored member's "uid" goes first where the server
// wants it ("qzv.auditgroup.status.edit" and "qzv.user.score.get" carry
// none). Inputs come from the message's "dict" (readMsg: its input "cid",
// sent as "msg_cid"):
//   auditGroupMessage, orderMessage, getDynamicMessage: "page_no", "page_size"
//   editGroupMessage: "aid" (an audit id), "sid" ("2" allow, "3" refuse, "4" ignore)
//   delMessage: "cid" and, only when given, "mid"
//   editReminder: one flipped switch, a ReminderChange: "type" ("allow_msg",
//     "allow_sound", "allow_shake", "show_detail") as the key with its
//     "value", or for "catas" the key "catas" with the pretty JSON text of
//     {"catas": [the change's "catas"]}; any other type sends no such key.
// getMessageInfo and editReminder wait up to 300 s, the others 30 s.
//
// One per Application (app.shared<MessageController>()), made at launch.
// Main-loop thread only.
#pragma once

#include "platform/api/ApiController.h"
#include "platform/core/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace qzv {

class MessageController : public ApiController {
 public:
  static constexpr std::string_view className = "MessageController";

  explicit MessageController(Application& app);

  static constexpr OperationName auditGroupMessage{className, "auditGroupMessage"};
  static constexpr OperationName orderMessage{className, "orderMessage"};
  static constexpr OperationName getMessageInfo{className, "getMessageInfo"};
  static constexpr OperationName readMsg{className, "readMsg"};
  static constexpr OperationName clearMessage{className, "clearMessage"};
  static constexpr OperationName editGroupMessage{className, "editGroupMessage"};
  static constexpr OperationName getReminder{className, "getReminder"};
  static constexpr OperationName editReminder{className, "editReminder"};
  static constexpr OperationName getDynamicMessage{className, "getDynamicMessage"};
  static constexpr OperationName delMessage{className, "delMessage"};
  static constexpr OperationName getAppAddress{className, "getAppAddress"};

  // Pretty-printed UTF-8 JSON text of `value`; nullopt (logged as "Got an
  // error: ...") when it cannot be written, as for text that is no UTF-8.
  std::optional<std::string> DataTOjsonString(const Json& value) const;
};

}  // namespace qzv
