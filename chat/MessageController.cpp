#include "chat/MessageController.h"

#include "accounts/CurrentUserStore.h"

#include <optional>
#include <vector>

namespace qzv {

namespace {

// The switch types a ReminderChange may carry besides "catas".
bool isSwitchType(const std::string& type) {
  return type == "allow_msg" || type == "allow_sound" || type == "allow_shake" || type == "show_detail";
}

void addOwnId(Application& app, BusinessParams& params) { params.add("uid", app.shared<CurrentUserStore>().ownId()); }

std::vector<ApiOperation> messageRows(Application& app) {
  auto editReminder = [&app](const ApiMessage& message, BusinessParams& params) {
    addOwnId(app, params);
    const std::string type = message.dictValue("type") ? asText(*message.dictValue("type")) : std::string();
    if (isSwitchType(type)) {
      params.add(type, message.dictValue("value"));
    } else if (type == "catas") {
      if (const Json* category = message.dictValue("catas"))
        params.add("catas", Json(toPrettyJsonText(Json{{"catas", Json::array({*category})}})));
    }
  };
  auto ownIdOnly = [&app](const ApiMessage&, BusinessParams& params) { addOwnId(app, params); };
  return {{"getMessageInfo", "qzv.msg.info.get", ApiVerb::get, seconds(300), ownIdOnly, {}},
          {"getAppAddress", "qzv.user.score.get", ApiVerb::get, std::nullopt, {}, {}},
          {"getReminder", "qzv.reminder.config.get", ApiVerb::get, std::nullopt, ownIdOnly, {}},
          {"editReminder", "qzv.reminder.config.edit", ApiVerb::post, seconds(300), editReminder, {}}};
}

}  // namespace

MessageController::MessageController(Application& app) : ApiController(app, std::string(className), messageRows(app)) {}

}  // namespace qzv
