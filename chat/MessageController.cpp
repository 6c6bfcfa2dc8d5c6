#include "chat/MessageController.h"

#include "accounts/CurrentUserStore.h"
#include "platform/core/Application.h"

#include <optional>
#include <vector>

namespace qzv {

namespace {

using Collect = ApiOperation::Collector;

// The switch types a ReminderChange may carry besides "catas".
bool isSwitchType(const std::string& type) {
  return type == "allow_msg" || type == "allow_sound" || type == "allow_shake" || type == "show_detail";
}

ApiOperation row(std::string name, std::string method, ApiVerb verb, Collect collect,
                 std::optional<Duration> timeout = std::nullopt) {
  return {std::move(name), std::move(method), verb, timeout, std::move(collect), {}};
}

// "uid" of the stored member, then `then` (may be empty).
Collect withOwnId(Application& app, Collect then = {}) {
  return [&app, then = std::move(then)](const ApiMessage& message, BusinessParams& params) {
    params.add("uid", app.shared<CurrentUserStore>().ownId());
    if (then) then(message, params);
  };
}

// The given keys of the input "dict", in order; absent ones are left out.
Collect fromDict(std::vector<std::string> keys) {
  return [keys = std::move(keys)](const ApiMessage& message, BusinessParams& params) {
    for (const std::string& key : keys) params.add(key, message.dictValue(key));
  };
}

std::vector<ApiOperation> messageRows(Application& app, const MessageController& controller) {
  const auto get = ApiVerb::get;
  const auto post = ApiVerb::post;
  Collect readCategory = [](const ApiMessage& message, BusinessParams& params) {
    params.add("msg_cid", message.input("cid"));
  };
  Collect reminderChange = [&controller](const ApiMessage& message, BusinessParams& params) {
    const std::string type = message.dictValue("type") ? asText(*message.dictValue("type")) : std::string();
    if (isSwitchType(type)) {
      params.add(type, message.dictValue("value"));
    } else if (type == "catas") {
      if (const Json* category = message.dictValue("catas"))
        params.add("catas", controller.DataTOjsonString(Json{{"catas", Json::array({*category})}}));
    }
  };
  return {row("auditGroupMessage", "qzv.auditgrou.msg.get", get, withOwnId(app, fromDict({"page_no", "page_size"}))),
          row("orderMessage", "qzv.order.msg.get", get, withOwnId(app, fromDict({"page_no", "page_size"}))),
          row("getMessageInfo", "qzv.msg.info.get", get, withOwnId(app), seconds(300)),
          row("readMsg", "qzv.msgread.status.get", post, withOwnId(app, readCategory)),
          row("clearMessage", "qzv.msg.info.clear", post, withOwnId(app)),
          row("editGroupMessage", "qzv.auditgroup.status.edit", post, fromDict({"aid", "sid"})),
          row("getReminder", "qzv.reminder.config.get", get, withOwnId(app)),
          row("editReminder", "qzv.reminder.config.edit", post, withOwnId(app, reminderChange), seconds(300)),
          row("getDynamicMessage", "qzv.dynamic.msg.get", get, withOwnId(app, fromDict({"page_no", "page_size"}))),
          row("delMessage", "qzv.msg.info.del", post, withOwnId(app, fromDict({"cid", "mid"}))),
          row("getAppAddress", "qzv.user.score.get", get, {})};
}

}  // namespace

MessageController::MessageController(Application& app)
    : ApiController(app, std::string(className), messageRows(app, *this)) {}

std::optional<std::string> MessageController::DataTOjsonString(const Json& value) const {
  try {
    return value.dump(2, ' ', false, Json::error_handler_t::strict);
  } catch (const Json::exception& error) {
    app().log().warning(std::string("Got an error: ") + error.what());
    return std::nullopt;
  }
}

}  // namespace qzv
