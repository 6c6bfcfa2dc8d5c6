/*
 * Runs one server call as a state machine. Outside events, a finished transfer or a failure in
 * flight, are only recorded, and a step is posted to the center; step then makes the transition.
 * changeState passes each transition to the controller and afterwards to the sender. cancel is the
 * exception, since it dispatches within the caller's own call.
 */
#include "platform/api/ApiMessage.h"

#include "platform/api/ApiController.h"
#include "platform/api/ApiMessageCenter.h"
#include "platform/api/ApiResponder.h"
#include "platform/core/Application.h"

namespace qzv {

namespace {
constexpr std::string_view namePrefix = "message.";
}

const char* apiMessageStateName(ApiMessageState state) {
  switch (state) {
    case ApiMessageState::created: return "created";
    case ApiMessageState::sending: return "sending";
    case ApiMessageState::waiting: return "waiting";
    case ApiMessageState::succeeded: return "succeeded";
    case ApiMessageState::failed: return "failed";
    case ApiMessageState::cancelled: return "cancelled";
  }
  // Reached only for a value outside the enumeration.
  return "created";
}

std::string ApiMessage::nameFor(std::string_view className, std::string_view operation) {
  std::string name(namePrefix);
  name += className;
  name += '.';
  name += operation;
  return name;
}

ApiMessage::ApiMessage(ApiMessageCenter& center, std::string name, ApiResponder* sender, ApiResponder* requester)
    : center_(center), name_(std::move(name)), sender_(sender), requester_(requester) {}

// "message.UserController.a.b" gives "UserController", and operationName gives "a.b", because only
// the first dot after the prefix splits. An empty controller or operation yields an empty view.
// The views point into name_ and must not outlive the message.
std::string_view ApiMessage::controllerName() const {
  std::string_view name = name_;
  if (!name.starts_with(namePrefix)) return {};
  name.remove_prefix(namePrefix.size());
  auto dot = name.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return {};
  return name.substr(0, dot);
}

std::string_view ApiMessage::operationName() const {
  std::string_view controller = controllerName();
  if (controller.empty()) return {};
  return std::string_view(name_).substr(namePrefix.size() + controller.size() + 1);
}

ApiMessage& ApiMessage::input(std::string key, Json value) {
  inputs_[std::move(key)] = std::move(value);
  return *this;
}

const Json* ApiMessage::input(std::string_view key) const {
  const Json* value = member(inputs_, key);
  return value && !value->is_null() ? value : nullptr;
}

const Json* ApiMessage::dictValue(std::string_view key) const {
  const Json* dict = input("dict");
  if (!dict) return nullptr;
  const Json* value = member(*dict, key);
  return value && !value->is_null() ? value : nullptr;
}

const Json* ApiMessage::resultData() const { return resultData_ ? &*resultData_ : nullptr; }

bool ApiMessage::sentBy(const ApiResponder* responder) const {
  return responder && (responder == sender_ || responder == requester_);
}

// The transfer stops before handlers run. A step already posted finds the message settled and does
// nothing.
void ApiMessage::cancel() {
  if (settled()) return;
  stopTransfer();
  changeState(ApiMessageState::cancelled);
}

void ApiMessage::failInHandler(std::string reason) {
  // Changes the state without a dispatch, so neither controller nor sender is called again.
  if (state_ != ApiMessageState::succeeded) return;
  failureReason_ = std::move(reason);
  state_ = ApiMessageState::failed;
}

void ApiMessage::fail(std::string reason) {
  // dispatching_ is true only while the controller runs, so a sender calling fail on a succeeded
  // message falls through to the settled check and changes nothing.
  if (state_ == ApiMessageState::succeeded && dispatching_) {
    failureReason_ = std::move(reason);
    resultData_.reset();
    state_ = ApiMessageState::failed;
    return;
  }
  // The first reason is kept; later failures before the step are ignored.
  if (settled() || failPending_) return;
  failureReason_ = std::move(reason);
  failPending_ = true;
  center_.stepSoon(shared_from_this());
}

void ApiMessage::transferEnded(HttpResponse response) {
  // The transfer is over, so its id is cleared first and stopTransfer will not cancel it later.
  transfer_.reset();
  if (settled()) return;
  outcome_ = std::move(response);
  center_.stepSoon(shared_from_this());
}

void ApiMessage::step(TimePoint now) {
  switch (state_) {
    case ApiMessageState::created:
      // The time-out counts from here, not from the message's creation.
      sentAt_ = now;
      changeState(ApiMessageState::sending);
      // Once its transfer is on its way the message waits, in the same turn.
      if (state_ == ApiMessageState::sending && !failPending_) changeState(ApiMessageState::waiting);
      return;
    case ApiMessageState::sending:
    case ApiMessageState::waiting:
      // The order sets the priority: a recorded failure beats a reply, and a reply that has
      // arrived beats an expired time-out. With the default, a step exactly 30 s after sending
      // already times out.
      if (failPending_) {
        stopTransfer();
        changeState(ApiMessageState::failed);
      } else if (outcome_) {
        settleWith(std::move(*outcome_));
      } else if (now - sentAt_ >= timeout_) {
        stopTransfer();
        response_ = HttpResponse{0, {}, HttpError::timeout, {}};
        failureReason_ = "timeout";
        changeState(ApiMessageState::failed);
      }
      return;
    default:
      return;
  }
}

void ApiMessage::detach(const ApiResponder* responder) {
  if (sender_ == responder) sender_ = nullptr;
  if (requester_ == responder) requester_ = nullptr;
}

void ApiMessage::settleWith(HttpResponse response) {
  // The response was moved into the by-value parameter, so clearing its source here is harmless.
  outcome_.reset();
  response_ = std::move(response);
  if (response_.isOk()) {
    changeState(ApiMessageState::succeeded);
    return;
  }
  // A transport error takes precedence over the status; without one, a status of 500 gives "status
  // 500".
  failureReason_ = response_.error != HttpError::none ? httpErrorName(response_.error)
                                                      : "status " + std::to_string(response_.status);
  changeState(ApiMessageState::failed);
}

void ApiMessage::changeState(ApiMessageState state) {
  // A handler may release the last other reference while this method still uses the members.
  auto keepAlive = shared_from_this();
  state_ = state;
  ApiController* controller = center_.controller(controllerName());
  ApiMessageState seen;
  // Repeats when the controller itself changes the state. If it rejects a succeeded reply, the
  // state becomes failed, a second pass lets the controller log that, and the sender is called
  // once, with failed.
  do {
    seen = state_;
    dispatching_ = true;
    if (controller) {
      controller->route(*this);
    } else if (state_ == ApiMessageState::sending) {
      fail("no controller for the message");
    }
    dispatching_ = false;
  } while (state_ != seen);
  // Read after the controller ran, since detach may have cleared it.
  if (sender_) sender_->handleMessage(*this);
}

void ApiMessage::stopTransfer() {
  if (!transfer_) return;
  if (auto* transport = center_.app().find<HttpTransport>()) transport->cancel(*transfer_);
  transfer_.reset();
}

}  // namespace qzv
