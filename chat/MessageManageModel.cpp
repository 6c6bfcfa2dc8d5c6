#include "chat/MessageManageModel.h"

#include "chat/MessageController.h"
#include "platform/api/ApiReply.h"

#include <vector>

namespace qzv {

MessageManageModel::MessageManageModel(Application& app) : ScreenModel(app) {
  app.shared<MessageController>();
  using M = MessageController;
  using Self = MessageManageModel;
  keepParts(M::auditGroupMessage, {{"groupAuditArray", &Self::groupAuditArray_}, {"page", &Self::page_}});
  keepParts(M::orderMessage, {{"orderMsgArray", &Self::orderMsgArray_}, {"page", &Self::page_}});
  keepParts(M::getDynamicMessage, {{"dynamicMsgInfoArray", &Self::dynamicMsgInfoArray_}, {"page", &Self::page_}});
  keepParts(M::getReminder, {{"reminderConfig", &Self::reminderConfig_}});
  keepParts(M::getAppAddress, {{"address", &Self::address_}});
}

void MessageManageModel::keepParts(const OperationName& operation, std::initializer_list<Part> parts) {
  keep(operation, [this, parts = std::vector<Part>(parts)](const ApiReply& reply) {
    for (const Part& part : parts) this->*part.property = reply.value(part.key);
  });
}

ApiMessagePtr MessageManageModel::auditGroupMessage(const Json& page, ApiResponder* requester) {
  return send(MessageController::auditGroupMessage, requester, {{"dict", page}});
}

ApiMessagePtr MessageManageModel::editGroupMessage(const Json& decision, ApiResponder* requester) {
  return send(MessageController::editGroupMessage, requester, {{"dict", decision}});
}

ApiMessagePtr MessageManageModel::orderMessage(const Json& page, ApiResponder* requester) {
  return send(MessageController::orderMessage, requester, {{"dict", page}});
}

ApiMessagePtr MessageManageModel::getMessageInfo(ApiResponder* requester) {
  return send(MessageController::getMessageInfo, requester);
}

ApiMessagePtr MessageManageModel::readMsg(const Json& category, ApiResponder* requester) {
  return send(MessageController::readMsg, requester, {{"cid", category}});
}

ApiMessagePtr MessageManageModel::clearMessage(ApiResponder* requester) {
  return send(MessageController::clearMessage, requester);
}

ApiMessagePtr MessageManageModel::getReminder(ApiResponder* requester) {
  return send(MessageController::getReminder, requester);
}

ApiMessagePtr MessageManageModel::editReminder(const Json& change, ApiResponder* requester) {
  return send(MessageController::editReminder, requester, {{"dict", change}});
}

ApiMessagePtr MessageManageModel::getDynamicMessage(const Json& page, ApiResponder* requester) {
  return send(MessageController::getDynamicMessage, requester, {{"dict", page}});
}

ApiMessagePtr MessageManageModel::delMessage(const Json& target, ApiResponder* requester) {
  return send(MessageController::delMessage, requester, {{"dict", target}});
}

ApiMessagePtr MessageManageModel::getAppAddress(ApiResponder* requester) {
  return send(MessageController::getAppAddress, requester);
}

}  // namespace qzv
