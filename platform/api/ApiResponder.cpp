/*
 * Sends messages and runs the handlers registered for them by name. sendMessage() records each new
 * message with its sender and its requester, then hands it to the center; its state changes come
 * back through handleMessage(). The records are weak, so they keep no message alive, yet they let
 * the destructor and cancelMessages() reach those still in flight.
 */
#include "platform/api/ApiResponder.h"

#include "platform/api/ApiMessage.h"
#include "platform/api/ApiMessageCenter.h"
#include "platform/api/ScreenModel.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

namespace qzv {

ApiResponder::ApiResponder(Application& app) : app_(app) {
  // Made first, so the center outlives every responder the Application holds.
  app.shared<ApiMessageCenter>();
}

ApiResponder::~ApiResponder() {
  // forget() only takes this responder off the model's list; unlike removeObserver() it cancels
  // nothing, which is left to the loops below.
  for (ScreenModel* model : std::vector<ScreenModel*>(observed_)) model->forget(*this);
  std::vector<ApiMessagePtr> alive;
  for (const auto& weak : messages_)
    if (auto message = weak.lock()) alive.push_back(std::move(message));
  // Every message is detached before the first is cancelled, so no cancellation can call back into
  // a responder that is being destroyed. The strong pointers in `alive` keep the messages valid
  // through both loops.
  for (const auto& message : alive) message->detach(this);
  for (const auto& message : alive) message->cancel();
}

void ApiResponder::handleMessage(ApiMessage& message) {
  auto found = handlers_.find(message.name());
  if (found == handlers_.end()) return;
  try {
    found->second(message);
  } catch (const std::exception& error) {
    logHandlerFailure(app_.log(), message, error);
    message.failInHandler("reply handler failed");
  }
}

void ApiResponder::logHandlerFailure(Log& log, const ApiMessage& message, const std::exception& error) {
  // The error's kind only: its text may quote what the reply held.
  const auto* json = dynamic_cast<const Json::exception*>(&error);
  const std::string kind = json ? "json error " + std::to_string(json->id) : std::string(typeid(error).name());
  const Json* reply = message.resultData();
  log.error("reply handler of " + message.name() + " failed (" + kind + ") on a reply shaped " +
            (reply ? jsonShape(*reply) : std::string("none")));
}

void ApiResponder::onMessage(const OperationName& operation, MessageHandler handler) {
  onMessage(operation.messageName(), std::move(handler));
}

void ApiResponder::onMessage(std::string name, MessageHandler handler) {
  handlers_[std::move(name)] = std::move(handler);
}

ApiMessagePtr ApiResponder::sendMessage(const OperationName& operation, ApiResponder* requester) {
  return sendMessage(operation.messageName(), requester);
}

ApiMessagePtr ApiResponder::sendMessage(std::string name, ApiResponder* requester) {
  auto& center = app_.shared<ApiMessageCenter>();
  if (!requester) requester = this;
  auto message = std::make_shared<ApiMessage>(center, std::move(name), this, requester);
  track(message);
  // Without this test a message sent for the responder itself would be recorded twice and listed
  // twice by messagesInFlight().
  if (requester != this) requester->track(message);
  center.add(message);
  return message;
}

void ApiResponder::cancelMessages() {
  // Walks a snapshot, since a handler told of a cancellation may send again and change messages_.
  // Messages sent that way are not cancelled here.
  for (const auto& message : messagesInFlight()) message->cancel();
}

std::vector<ApiMessagePtr> ApiResponder::messagesInFlight() const {
  std::vector<ApiMessagePtr> live;
  // A settled message can still be held by someone, so a live pointer alone does not mean it is in
  // flight.
  for (const auto& weak : messages_)
    if (auto message = weak.lock(); message && !message->settled()) live.push_back(std::move(message));
  return live;
}

std::vector<std::string> ApiResponder::handledMessages() const {
  std::vector<std::string> names;
  for (const auto& [name, handler] : handlers_) names.push_back(name);
  return names;
}

// Pruning at each addition keeps expired records from piling up in a long-lived responder.
void ApiResponder::track(const ApiMessagePtr& message) {
  prune();
  messages_.push_back(message);
}

void ApiResponder::prune() {
  std::erase_if(messages_, [](const std::weak_ptr<ApiMessage>& weak) { return weak.expired(); });
}

}  // namespace qzv
