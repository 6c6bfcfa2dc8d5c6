/*
 * Stands between messages and observers: a message goes out through send(), and its state changes
 * pass through handleMessage() to the model's keeper and then to the observers. Model and observer
 * each list the other, and both lists must change together so that whichever is destroyed first
 * can leave the other's.
 */
#include "platform/api/ScreenModel.h"

#include "platform/api/ApiMessage.h"
#include "platform/api/ApiReply.h"

#include <algorithm>

namespace qzv {

ScreenModel::ScreenModel(Application& app) : ApiResponder(app) {}

ScreenModel::~ScreenModel() {
  for (ApiResponder* observer : observers_) std::erase(observer->observed_, this);
}

void ScreenModel::addObserver(ApiResponder& observer) {
  if (hasObserver(observer)) return;
  observers_.push_back(&observer);
  observer.observed_.push_back(this);
}

void ScreenModel::removeObserver(ApiResponder& observer) {
  if (!hasObserver(observer)) return;
  // The observer leaves before its messages are cancelled, so this model does not forward their
  // cancelled state to it.
  forget(observer);
  std::erase(observer.observed_, this);
  for (const auto& message : messagesInFlight())
    if (message->sender() == this && message->requester() == &observer) message->cancel();
}

bool ScreenModel::hasObserver(const ApiResponder& observer) const {
  return std::find(observers_.begin(), observers_.end(), &observer) != observers_.end();
}

void ScreenModel::handleMessage(ApiMessage& message) {
  // A model can itself observe another model; the sender test keeps such forwarded replies from
  // replacing its own common parts.
  if (message.succeeded() && message.sender() == this) {
    ApiReply reply(message);
    msgInfo_ = reply.value("msgInfo");
    result_ = reply.result();
  }
  // The keeper runs before the forwarding, so observers find the model already updated.
  ApiResponder::handleMessage(message);
  // Handlers may add or remove observers, so the loop walks a copy and checks each one again: one
  // removed meanwhile is skipped, one added waits for the next state change.
  const auto observers = observers_;
  for (ApiResponder* observer : observers)
    if (hasObserver(*observer)) observer->handleMessage(message);
}

ApiMessagePtr ScreenModel::send(const OperationName& operation, ApiResponder* requester, const Json& inputs) {
  auto message = sendMessage(operation, requester);
  // Setting inputs after sendMessage() is in time, because the first step runs in a later task.
  for (auto it = inputs.begin(); it != inputs.end(); ++it) message->input(it.key(), it.value());
  return message;
}

void ScreenModel::keep(const OperationName& operation, std::function<void(const ApiReply&)> keeper) {
  onMessage(operation, [keeper = std::move(keeper)](ApiMessage& message) {
    if (message.succeeded()) keeper(ApiReply(message));
  });
}

void ScreenModel::forget(const ApiResponder& observer) { std::erase(observers_, &observer); }

}  // namespace qzv
