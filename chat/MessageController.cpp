#include "chat/MessageController.h"

#include "accounts/MemberParams.h"
#include "platform/api/ApiMessage.h"

#include <vector>

namespace qzv {

namespace {

using M = MessageController;

// The switch types a ReminderChange may carry besides "catas".
bool isSwitchType(const std::string& type) {
  return type == "allow_msg" || type == "allow_sound" || type == "allow_shake" || type == "show_detail";
}

// The flipped switch of the input "dict": its type as the key with its
// value, or "catas" as pretty JSON text.
void addReminderChange(const ApiMessage& message, BusinessParams& params) {
  const std::string type = message.dictValue("type") ? asText(*message.dictValue("type")) : std::string();
  if (isSwitchType(type)) {
    params.add(type, message.dictValue("value"));
  } else if (type == "catas") {
    if (const Json* category = message.dictValue("catas"))
      params.add("catas", Json(toPrettyJsonText(Json{{"catas", Json::array({*category})}})));
  }
}

std::vector<ApiOperation> messageRows(Application& app) {
  return {ApiOperation::get(M::getMessageInfo, "qzv.msg.info.get", {fromOwnId(app, "uid")}).withTimeout(seconds(300)),
          ApiOperation::get(M::getAppAddress, "qzv.user.score.get"),
          ApiOperation::get(M::getReminder, "qzv.reminder.config.get", {fromOwnId(app, "uid")}),
          ApiOperation::post(M::editReminder, "qzv.reminder.config.edit", {fromOwnId(app, "uid")})
              .withTimeout(seconds(300))
              .withCollector(addReminderChange)};
}

}  // namespace

MessageController::MessageController(Application& app) : ApiController(app, className, messageRows(app)) {}

}  // namespace qzv
