// The base of everything that sends or receives server messages: boards,
// screen models, the client's glue objects. A responder sends a message with
// sendMessage(), then sees it at every state change in handleMessage(), which
// runs the handler registered under the message's name (onMessage()).
//
// A responder knows the messages it sent or asked a model for; when it is
// destroyed, or told to with cancelMessages(), those still in flight are
// cancelled, and no later state change of them reaches it. It also leaves
// every model it observes when it goes away.
//
// Owned by whoever made it (a board stack, a board, the Application).
// Main-loop thread only.
#pragma once

#include "platform/api/OperationName.h"

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qzv {

class Application;
class ApiMessage;
class Log;
class ScreenModel;

using ApiMessagePtr = std::shared_ptr<ApiMessage>;

class ApiResponder {
 public:
  using MessageHandler = std::function<void(ApiMessage&)>;

  explicit ApiResponder(Application& app);
  virtual ~ApiResponder();
  ApiResponder(const ApiResponder&) = delete;
  ApiResponder& operator=(const ApiResponder&) = delete;

  Application& app() const { return app_; }

  // Called at every state change of a message this responder sent (sending
  // included), and by an observed model for each message it forwards. Runs
  // the handler registered under the message's name; other names are ignored.
  // A handler that throws is the last line of defence against a reply of an
  // unexpected shape: the throw is logged (the operation and the reply's
  // shape, never its values) and a succeeded message turns failed.
  virtual void handleMessage(ApiMessage& message);

  // The log line of a reply handler that threw.
  static void logHandlerFailure(Log& log, const ApiMessage& message, const std::exception& error);

  // Registers `handler` for the messages of `operation`, replacing an
  // earlier one. (Boards register their replies with Board::onReply.)
  void onMessage(const OperationName& operation, MessageHandler handler);
  // The same by message name, for names no controller declares.
  void onMessage(std::string name, MessageHandler handler);
  // The same for a member function of the responder.
  template <class Self>
  void onMessage(const OperationName& operation, void (Self::*handler)(ApiMessage&)) {
    Self* self = static_cast<Self*>(this);
    onMessage(operation, [self, handler](ApiMessage& message) { (self->*handler)(message); });
  }

  // Makes a message named `name` ("message.<Controller>.<operation>") whose
  // handler is this responder's. `requester` is the responder it is sent for
  // (the board that asked a model); this one when null. Set the inputs at
  // once: the message starts sending at the next turn of the message clock
  // (within 10 ms).
  ApiMessagePtr sendMessage(const OperationName& operation, ApiResponder* requester = nullptr);
  ApiMessagePtr sendMessage(std::string name, ApiResponder* requester = nullptr);

  // Cancels every message this responder sent or asked for that is still in
  // flight. Each one's cancelled state still reaches its sender's handler.
  void cancelMessages();

  // The messages this responder sent or asked for that are still in flight,
  // oldest first.
  std::vector<ApiMessagePtr> messagesInFlight() const;

  // The message names this responder has a handler for, in name order.
  std::vector<std::string> handledMessages() const;
  // The models this responder observes, oldest first.
  const std::vector<ScreenModel*>& observedModels() const { return observed_; }

 private:
  friend class ApiMessage;
  friend class ScreenModel;
  void track(const ApiMessagePtr& message);
  void prune();

  Application& app_;
  std::map<std::string, MessageHandler, std::less<>> handlers_;
  std::vector<std::weak_ptr<ApiMessage>> messages_;
  std::vector<ScreenModel*> observed_;
};

}  // namespace qzv
