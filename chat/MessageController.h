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

  static constexpr ServerOperation auditGroupMessage{className, "auditGroupMessage", ApiVerb::get, "qzv.auditgrou.msg.get"};
  static constexpr ServerOperation orderMessage{className, "orderMessage", ApiVerb::get, "qzv.order.msg.get"};
  static constexpr ServerOperation getMessageInfo{className, "getMessageInfo", ApiVerb::get, "qzv.msg.info.get"};
  static constexpr ServerOperation readMsg{className, "readMsg", ApiVerb::post, "qzv.msgread.status.get"};
  static constexpr ServerOperation clearMessage{className, "clearMessage", ApiVerb::post, "qzv.msg.info.clear"};
  static constexpr ServerOperation editGroupMessage{className, "editGroupMessage", ApiVerb::post, "qzv.auditgroup.status.edit"};
  static constexpr ServerOperation getReminder{className, "getReminder", ApiVerb::get, "qzv.reminder.config.get"};
  static constexpr ServerOperation editReminder{className, "editReminder", ApiVerb::post, "qzv.reminder.config.edit"};
  static constexpr ServerOperation getDynamicMessage{className, "getDynamicMessage", ApiVerb::get, "qzv.dynamic.msg.get"};
  static constexpr ServerOperation delMessage{className, "delMessage", ApiVerb::post, "qzv.msg.info.del"};
  static constexpr ServerOperation getAppAddress{className, "getAppAddress", ApiVerb::get, "qzv.user.score.get"};

  // Pretty-printed UTF-8 JSON text of `value`; nullopt (logged as "Got an
  // error: ...") when it cannot be written, as for text that is no UTF-8.
  std::optional<std::string> DataTOjsonString(const Json& value) const;
};

}  // namespace qzv
