#include "chat/MessageManageModel.h"

#include "chat/MessageController.h"
#include "platform/api/ApiMessage.h"

namespace qzv {

namespace {

// The reply of a succeeded message, else nullptr.
const Json* succeededReply(const ApiMessage& message) { return message.succeeded() ? message.resultData() : nullptr; }

Json valueOrNull(const Json& reply, std::string_view key) {
  const Json* value = member(reply, key);
  return value ? *value : Json();
}

}  // namespace

MessageManageModel::MessageManageModel(Application& app) : ScreenModel(app) {
  app.shared<MessageController>();
  onMessage(MessageController::getReminder(), [this](ApiMessage& message) {
    if (const Json* reply = succeededReply(message)) {
      msgInfo_ = valueOrNull(*reply, "msgInfo");
      reminderConfig_ = valueOrNull(*reply, "reminderConfig");
    }
  });
  for (const std::string& name : {MessageController::getMessageInfo(), MessageController::editReminder()})
    onMessage(name, [this](ApiMessage& message) {
      if (const Json* reply = succeededReply(message)) msgInfo_ = valueOrNull(*reply, "msgInfo");
    });
  onMessage(MessageController::getAppAddress(), [this](ApiMessage& message) {
    if (const Json* reply = succeededReply(message)) {
      msgInfo_ = valueOrNull(*reply, "msgInfo");
      address_ = valueOrNull(*reply, "address");
    }
  });
}

ApiMessagePtr MessageManageModel::getMessageInfo(ApiResponder* requester) {
  return sendMessage(MessageController::getMessageInfo(), requester);
}

ApiMessagePtr MessageManageModel::getAppAddress(ApiResponder* requester) {
  return sendMessage(MessageController::getAppAddress(), requester);
}

ApiMessagePtr MessageManageModel::getReminder(ApiResponder* requester) {
  return sendMessage(MessageController::getReminder(), requester);
}

ApiMessagePtr MessageManageModel::editReminder(const Json& change, ApiResponder* requester) {
  auto message = sendMessage(MessageController::editReminder(), requester);
  message->input("dict", change);
  return message;
}

}  // namespace qzv
