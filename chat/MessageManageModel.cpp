/*
 * Sends the message-centre requests through ScreenModel and keeps the two replies that have a
 * field of their own here. The constructor registers the keepers, so they are in place before any
 * request can be sent.
 */
#include "chat/MessageManageModel.h"

#include "chat/MessageController.h"
#include "platform/api/ApiReply.h"

namespace qzv {

MessageManageModel::MessageManageModel(Application& app) : ScreenModel(app) {
  app.shared<MessageController>();
  // A reply replaces the whole earlier value, and one without the field does not leave the old
  // value behind.
  keep(MessageController::getReminder,
       [this](const ApiReply& reply) { reminderConfig_ = reply.value("reminderConfig"); });
  keep(MessageController::getAppAddress, [this](const ApiReply& reply) { address_ = reply.value("address"); });
}

ApiMessagePtr MessageManageModel::getMessageInfo(ApiResponder* requester) {
  return send(MessageController::getMessageInfo, requester);
}

ApiMessagePtr MessageManageModel::getAppAddress(ApiResponder* requester) {
  return send(MessageController::getAppAddress, requester);
}

ApiMessagePtr MessageManageModel::getReminder(ApiResponder* requester) {
  return send(MessageController::getReminder, requester);
}

ApiMessagePtr MessageManageModel::editReminder(const Json& change, ApiResponder* requester) {
  // The change travels whole as "dict", from which the collector in MessageController picks "type"
  // and its value.
  return send(MessageController::editReminder, requester, {{"dict", change}});
}

}  // namespace qzv
