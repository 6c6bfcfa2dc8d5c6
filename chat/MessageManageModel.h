// The message-centre model: one instance per board (Board::bindOwn),
// which alone receives the replies of the messages it sends. Each sender
// sends one MessageController message with the inputs the controller reads.
// A succeeded reply is kept before the board sees it: "msgInfo" and
// "result" by the base (for the summary read "msgInfo" is the
// MessageSummaryRecord itself), then the message's own keys below; a key the reply lacks leaves its property
// null. Sending, failed and cancelled messages change nothing.
//
// Owned by its board. Main-loop thread only.
#pragma once

#include "platform/api/ScreenModel.h"
#include "platform/core/Json.h"

#include <string_view>

namespace qzv {

class MessageManageModel : public ScreenModel {
 public:
  explicit MessageManageModel(Application& app);

  // The group-join applications, a page {"page_no", "page_size"}.
  ApiMessagePtr auditGroupMessage(const Json& page, ApiResponder* requester = nullptr);
  // Decides an application: {"aid": its audit_id, "sid": "2" allow, "3" refuse, "4" ignore}.
  ApiMessagePtr editGroupMessage(const Json& decision, ApiResponder* requester = nullptr);
  // The trade notices, a page {"page_no", "page_size"}.
  ApiMessagePtr orderMessage(const Json& page, ApiResponder* requester = nullptr);
  // The notice summaries of the messages tab.
  ApiMessagePtr getMessageInfo(ApiResponder* requester = nullptr);
  // Marks a notice category ("3", "4", "5") read.
  ApiMessagePtr readMsg(const Json& category, ApiResponder* requester = nullptr);
  // Clears every notice of the member.
  ApiMessagePtr clearMessage(ApiResponder* requester = nullptr);
  // Asks for the signed-in member's reminder configuration.
  ApiMessagePtr getReminder(ApiResponder* requester = nullptr);
  // Sends one flipped switch, a ReminderChange: {"type": "allow_msg",
  // "allow_sound", "allow_shake" or "show_detail", "value": 1 or 0} or
  // {"type": "catas", "catas": {"cata_id": text, "enabled": 1 or 0}}.
  ApiMessagePtr editReminder(const Json& change, ApiResponder* requester = nullptr);
  // The feed notices, a page {"page_no", "page_size"}.
  ApiMessagePtr getDynamicMessage(const Json& page, ApiResponder* requester = nullptr);
  // Deletes {"cid": a category, "mid": a notice id}; without "mid" the whole category.
  ApiMessagePtr delMessage(const Json& target, ApiResponder* requester = nullptr);
  // Asks for the address of the client's page in the application store.
  ApiMessagePtr getAppAddress(ApiResponder* requester = nullptr);

  // The parts of the last succeeded replies (null when none carried them).
  const Json& groupAuditArray() const { return groupAuditArray_; }
  const Json& orderMsgArray() const { return orderMsgArray_; }
  const Json& dynamicMsgInfoArray() const { return dynamicMsgInfoArray_; }
  // The PageInfo of the last page of any of the three lists.
  const Json& page() const { return page_; }
  const Json& reminderConfig() const { return reminderConfig_; }
  const Json& address() const { return address_; }

 private:
  struct Part {
    std::string_view key;
    Json MessageManageModel::*property;
  };
  void keepParts(const OperationName& operation, std::initializer_list<Part> parts);

  Json groupAuditArray_;
  Json orderMsgArray_;
  Json dynamicMsgInfoArray_;
  Json page_;
  Json reminderConfig_;
  Json address_;
};

}  // namespace qzv
