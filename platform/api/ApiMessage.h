// One asynchronous server call. A responder makes it with sendMessage(name),
// sets its inputs, and then sees it at every state change:
//   sending -> waiting -> succeeded | failed, or cancelled at any time.
// The state changes are driven from the main loop by the ApiMessageCenter,
// each in a task of its own, never inside the call that caused it: sending
// and waiting come in the task posted when the message was made, the outcome
// in the task posted when its reply arrived or it failed (a failure found
// while sending comes after the sending state, without waiting), a time-out
// at the first 10 ms tick once it passed. At each change the message goes
// first to the ApiController its name names, then to its sender's
// handleMessage().
//
// Owned by the ApiMessageCenter while in flight and by whoever keeps the
// pointer. Main-loop thread only.
#pragma once

#include "platform/api/OperationName.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/HttpTransport.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qzv {

class ApiMessageCenter;
class ApiResponder;

enum class ApiMessageState { created, sending, waiting, succeeded, failed, cancelled };

// "created", "sending", ... for log lines and test messages.
const char* apiMessageStateName(ApiMessageState state);

class ApiMessage : public std::enable_shared_from_this<ApiMessage> {
 public:
  static constexpr Duration defaultTimeout = seconds(30);

  // The name of an operation's message: "message.<className>.<operation>".
  static std::string nameFor(std::string_view className, std::string_view operation);

  // Made by ApiResponder::sendMessage; `requester` may equal `sender`.
  ApiMessage(ApiMessageCenter& center, std::string name, ApiResponder* sender, ApiResponder* requester);
  ApiMessage(const ApiMessage&) = delete;
  ApiMessage& operator=(const ApiMessage&) = delete;

  const std::string& name() const { return name_; }
  bool is(std::string_view name) const { return name_ == name; }
  // Whether this is a message of `operation`.
  bool is(const OperationName& operation) const {
    return controllerName() == operation.controller() && operationName() == operation.operation();
  }
  // The controller class and operation the name names; empty when the name
  // is not of the form "message.<Controller>.<operation>".
  std::string_view controllerName() const;
  std::string_view operationName() const;

  // Sets the input `key` ("dict" holds an object bundling several values).
  ApiMessage& input(std::string key, Json value);
  // The input `key`, or nullptr when it is absent or null.
  const Json* input(std::string_view key) const;
  // The member `key` of the input "dict", or nullptr when absent or null.
  const Json* dictValue(std::string_view key) const;
  const Json& inputs() const { return inputs_; }

  // The reply envelope of a succeeded message ("resultData"), else nullptr.
  const Json* resultData() const;
  void setResultData(Json envelope) { resultData_ = std::move(envelope); }

  ApiMessageState state() const { return state_; }
  bool isSending() const { return state_ == ApiMessageState::sending; }
  bool isWaiting() const { return state_ == ApiMessageState::waiting; }
  bool succeeded() const { return state_ == ApiMessageState::succeeded; }
  bool failed() const { return state_ == ApiMessageState::failed; }
  bool cancelled() const { return state_ == ApiMessageState::cancelled; }
  // Succeeded, failed or cancelled: no further state change comes.
  bool settled() const { return succeeded() || failed() || cancelled(); }

  // How long the message waits for its reply once sending; 30 s unless set.
  // The operation sets it while sending, before its transfer starts.
  Duration timeout() const { return timeout_; }
  void setTimeout(Duration timeout) { timeout_ = timeout; }

  // The responder whose handler sees the message (a model, or a board that
  // sent it itself); null once it is gone.
  ApiResponder* sender() const { return sender_; }
  // The responder the message was sent for: the board that asked a model.
  ApiResponder* requester() const { return requester_; }
  // True when `responder` sent the message or asked for it. A board acts on
  // a reply forwarded by a shared model only when this holds for it.
  bool sentBy(const ApiResponder* responder) const;

  // Cancels the message if it is still in flight: its transfer stops and the
  // cancelled state reaches the controller and the sender at once.
  void cancel();
  // Fails the message. In flight: it turns failed in a task posted now (the
  // sending state is seen first). While succeeded is being handled by the
  // controller: it turns failed at once and the sender sees only failed.
  void fail(std::string reason);
  // For the reply dispatch when a handler of the succeeded message threw:
  // the message turns failed at once, so that the responders after it (the
  // board that asked a model) see a failure, not a reply that cannot be read.
  void failInHandler(std::string reason);
  // Why the message failed ("timeout", "status 500", "reply is no JSON
  // object", ...); empty otherwise.
  const std::string& failureReason() const { return failureReason_; }

  // What the transfer brought back; empty until it ended.
  const HttpResponse& response() const { return response_; }

  // For the controller while sending: the transfer now running for the
  // message, cancelled with it.
  void attachTransfer(TransferId id) { transfer_ = id; }
  // Completion of the transfer, on the main loop: settles in a task posted now.
  void transferEnded(HttpResponse response);

  // The ApiMessageCenter's step: moves the message on at `now`.
  void step(TimePoint now);
  // A responder going away: drops it as sender or requester.
  void detach(const ApiResponder* responder);

 private:
  void changeState(ApiMessageState state);
  void settleWith(HttpResponse response);
  void stopTransfer();

  ApiMessageCenter& center_;
  std::string name_;
  ApiResponder* sender_;
  ApiResponder* requester_;
  Json inputs_ = Json::object();
  std::optional<Json> resultData_;
  ApiMessageState state_ = ApiMessageState::created;
  bool dispatching_ = false;
  Duration timeout_ = defaultTimeout;
  TimePoint sentAt_{};
  std::optional<TransferId> transfer_;
  std::optional<HttpResponse> outcome_;
  bool failPending_ = false;
  HttpResponse response_;
  std::string failureReason_;
};

}  // namespace qzv
