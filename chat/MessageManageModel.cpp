#include "chat/MessageManageModel.h"

#include "chat/MessageController.h"
#include "platform/api/ApiMessage.h"

#include <vector>

namespace qzv {

MessageManageModel::MessageManageModel(Application& app) : ScreenModel(app) {
  app.shared<MessageController>();
  using M = MessageController;
  using Self = MessageManageModel;
  keep(M::auditGroupMessage(), {{"groupAuditArray", &Self::groupAuditArray_}, {"page", &Self::page_}});
  keep(M::orderMessage(), {{"orderMsgArray", &Self::orderMsgArray_}, {"page", &Self::page_}});
  keep(M::getDynamicMessage(), {{"dynamicMsgInfoArray", &Self::dynamicMsgInfoArray_}, {"page", &Self::page_}});
  keep(M::getMessageInfo(), {});
  keep(M::readMsg(), {});
  keep(M::editReminder(), {});
  keep(M::clearMessage(), {{"result", &Self::result_}});
  keep(M::editGroupMessage(), {{"result", &Self::result_}});
  keep(M::delMessage(), {{"result", &Self::result_}});
  keep(M::getReminder(), {{"reminderConfig", &Self::reminderConfig_}});
  keep(M::getAppAddress(), {{"address", &Self::address_}});
}

void MessageManageModel::keep(const std::string& message, std::initializer_list<Part> parts) {
  onMessage(message, [this, parts = std::vector<Part>(parts)](ApiMessage& sent) {
    const Json* reply = sent.succeeded() ? sent.resultData() : nullptr;
    if (!reply) return;
    auto valueOf = [reply](std::string_view key) {
      const Json* value = member(*reply, key);
      return value ? *value : Json();
    };
    msgInfo_ = valueOf("msgInfo");
    for (const Part& part : parts) this->*part.property = valueOf(part.key);
  });
}

ApiMessagePtr MessageManageModel::send(const std::string& message, ApiResponder* requester, std::string_view input,
                                       const Json& value) {
  auto sent = sendMessage(message, requester);
  if (!input.empty()) sent->input(std::string(input), value);
  return sent;
}

ApiMessagePtr MessageManageModel::auditGroupMessage(const Json& page, ApiResponder* requester) {
  return send(MessageController::auditGroupMessage(), requester, "dict", page);
}

ApiMessagePtr MessageManageModel::editGroupMessage(const Json& decision, ApiResponder* requester) {
  return send(MessageController::editGroupMessage(), requester, "dict", decision);
}

ApiMessagePtr MessageManageModel::orderMessage(const Json& page, ApiResponder* requester) {
  return send(MessageController::orderMessage(), requester, "dict", page);
}

ApiMessagePtr MessageManageModel::getMessageInfo(ApiResponder* requester) {
  return send(MessageController::getMessageInfo(), requester);
}

ApiMessagePtr MessageManageModel::readMsg(const Json& category, ApiResponder* requester) {
  return send(MessageController::readMsg(), requester, "cid", category);
}

ApiMessagePtr MessageManageModel::clearMessage(ApiResponder* requester) {
  return send(MessageController::clearMessage(), requester);
}

ApiMessagePtr MessageManageModel::getReminder(ApiResponder* requester) {
  return send(MessageController::getReminder(), requester);
}

ApiMessagePtr MessageManageModel::editReminder(const Json& change, ApiResponder* requester) {
  return send(MessageController::editReminder(), requester, "dict", change);
}

ApiMessagePtr MessageManageModel::getDynamicMessage(const Json& page, ApiResponder* requester) {
  return send(MessageController::getDynamicMessage(), requester, "dict", page);
}

ApiMessagePtr MessageManageModel::delMessage(const Json& target, ApiResponder* requester) {
  return send(MessageController::delMessage(), requester, "dict", target);
}

ApiMessagePtr MessageManageModel::getAppAddress(ApiResponder* requester) {
  return send(MessageController::getAppAddress(), requester);
}

}  // namespace qzv
