/*
 * Describes each server operation of the message centre as a row that names its parameter sources,
 * and hands the rows to ApiController. Most parameters are plain copies from the stored member,
 * the "dict" or an input. Only editReminder needs a collector, because its parameter name depends
 * on the kind of change, and that collector calls back into the controller to write JSON text.
 */
#include "chat/MessageController.h"

#include "accounts/MemberParams.h"
#include "platform/api/ApiMessage.h"
#include "platform/core/Application.h"

#include <vector>

namespace qzv {

namespace {

using M = MessageController;

// The switch types a ReminderChange may carry besides "catas".
bool isSwitchType(const std::string& type) {
  return type == "allow_msg" || type == "allow_sound" || type == "allow_shake" || type == "show_detail";
}

std::vector<ApiOperation> messageRows(Application& app, const MessageController& controller) {
  auto paged = [&app] {
    return std::vector<ParamSource>{fromOwnId(app, "uid"), fromDict("page_no", "page_no"),
                                    fromDict("page_size", "page_size")};
  };
  // Keeps a reference to the controller, so the rows must not outlive it.
  auto reminderChange = [&controller](const ApiMessage& message, BusinessParams& params) {
    const std::string type = message.dictValue("type") ? asText(*message.dictValue("type")) : std::string();
    // The type itself becomes the parameter name: {"type": "allow_sound", "value": 0} adds
    // "allow_sound" with 0.
    if (isSwitchType(type)) {
      params.add(type, message.dictValue("value"));
    } else if (type == "catas") {
      // The single category is wrapped in an array: {"cata_id": "7", "enabled": 0} is sent as the
      // text of {"catas": [{"cata_id": "7", "enabled": 0}]}. A change without "catas" adds nothing
      // and is not refused.
      if (const Json* category = message.dictValue("catas"))
        params.add("catas", controller.DataTOjsonString(Json{{"catas", Json::array({*category})}}));
    } else {
      params.refuse("no reminder setting of type \"" + type + "\"");
    }
  };
  return {ApiOperation::of(M::auditGroupMessage, paged()),
          ApiOperation::of(M::orderMessage, paged()),
          ApiOperation::of(M::getMessageInfo, {fromOwnId(app, "uid")}).withTimeout(seconds(300)),
          ApiOperation::of(M::readMsg, {fromOwnId(app, "uid"), fromInput("msg_cid", "cid")}),
          ApiOperation::of(M::clearMessage, {fromOwnId(app, "uid")}),
          ApiOperation::of(M::editGroupMessage, {fromDict("aid", "aid"), fromDict("sid", "sid")}),
          ApiOperation::of(M::getReminder, {fromOwnId(app, "uid")}),
          ApiOperation::of(M::editReminder, {fromOwnId(app, "uid")})
              .withTimeout(seconds(300))
              .withCollector(reminderChange),
          ApiOperation::of(M::getDynamicMessage, paged()),
          ApiOperation::of(M::delMessage, {fromOwnId(app, "uid"), fromDict("cid", "cid"), fromDict("mid", "mid")}),
          ApiOperation::of(M::getAppAddress)};
}

}  // namespace

// messageRows runs before the base class is constructed, so it may only bind the reference to the
// controller, not call it.
MessageController::MessageController(Application& app) : ApiController(app, className, messageRows(app, *this)) {}

std::optional<std::string> MessageController::DataTOjsonString(const Json& value) const {
  try {
    // The strict handler makes dump throw on invalid UTF-8 instead of replacing bytes, which is
    // what leads to nullopt. Non-ASCII characters are written as they are, not escaped.
    return value.dump(2, ' ', false, Json::error_handler_t::strict);
  } catch (const Json::exception& error) {
    app().log().warning(std::string("Got an error: ") + error.what());
    return std::nullopt;
  }
}

}  // namespace qzv
