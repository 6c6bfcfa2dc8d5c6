/*
 * Sends a model's messages and reads their replies through null-tolerant helpers, so callers need
 * no checks for missing keys.
 */
#include "accounts/ModelMessages.h"

#include "platform/api/ApiMessage.h"

namespace qzv {

ApiMessagePtr sendWithInputs(ApiResponder& model, std::string name, ApiResponder* requester, const Json& inputs) {
  auto message = model.sendMessage(std::move(name), requester);
  // The inputs are attached after sendMessage() has returned, so the message must not need them
  // before that.
  for (auto it = inputs.begin(); it != inputs.end(); ++it) message->input(it.key(), it.value());
  return message;
}

void keepReplies(ApiResponder& model, std::string name, std::function<void(const Json& reply)> keep) {
  model.onMessage(std::move(name), [keep = std::move(keep)](ApiMessage& message) {
    if (!message.succeeded()) return;
    if (const Json* reply = message.resultData()) keep(*reply);
  });
}

Json replyValue(const Json& reply, std::string_view key) {
  const Json* value = member(reply, key);
  return value ? *value : Json();
}

Json replyList(const Json& reply, std::string_view key) {
  const Json* value = member(reply, key);
  // A value of another type counts as missing: {"a": 5} read under "a" gives [].
  return value && value->is_array() ? *value : Json::array();
}

}  // namespace qzv
