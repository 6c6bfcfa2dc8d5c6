/*
 * Turns the state changes of messages into work: route looks up the table row of the message's
 * operation, then sends the request, keeps the reply or logs the failure. Errors are reported
 * through the message's fail, whose effect depends on the state: during sending it only marks the
 * message for a later step, while during succeeded it switches the state at once and route is
 * called again with failed. The table is filled at construction and not changed afterwards, so row
 * pointers stay valid as long as the controller.
 */
#include "platform/api/ApiController.h"

#include "platform/api/ApiMessage.h"
#include "platform/api/ApiMessageCenter.h"
#include "platform/api/RequestSigner.h"
#include "platform/core/Application.h"
#include "platform/net/HttpTransport.h"

#include <stdexcept>

namespace qzv {

ApiController::ApiController(Application& app, std::string_view className, std::vector<ApiOperation> operations,
                             SystemParamOrder order)
    : app_(app), className_(className), operations_(std::move(operations)), order_(order) {
  // The check comes before the registration, so a controller that throws here never leaves its
  // pointer in the center.
  for (const auto& row : operations_)
    if (row.name().controller() != className_)
      throw std::invalid_argument(std::string(row.name().operation()) + " is no operation of " + className_);
  app_.shared<ApiMessageCenter>().addController(*this);
}

ApiController::~ApiController() {
  // Without a center there is nothing to undo. The class name used as the key is still intact in
  // this destructor body.
  if (auto* center = app_.find<ApiMessageCenter>()) center->removeController(*this);
}

const ApiOperation* ApiController::operation(std::string_view name) const {
  // With duplicate operation names the first row wins.
  for (const auto& row : operations_)
    if (row.name().operation() == name) return &row;
  return nullptr;
}

std::string ApiController::endpoint() const {
  // The two settings are joined as they are; no slash is added between them.
  return app_.settings().serverBase() + app_.settings().text("api_path");
}

void ApiController::route(ApiMessage& message) {
  const ApiOperation* row = operation(message.operationName());
  // Only the sending state reports an unknown operation. The later failed state comes through here
  // too and is ignored.
  if (!row) {
    if (message.isSending()) message.fail("no such operation");
    return;
  }
  switch (message.state()) {
    case ApiMessageState::sending:
      send(message, *row);
      return;
    case ApiMessageState::succeeded:
      keepReply(message, *row);
      return;
    case ApiMessageState::failed:
    case ApiMessageState::cancelled:
      if (row->logsReplies()) logFailure(message);
      return;
    default:
      return;
  }
}

namespace {

void addSystemFields(HttpRequest& request, const Json& system, const std::string& method, SystemParamOrder order) {
  // With methodSecond the fields run sign, method, format, app_key, v, sign_method, timestamp;
  // with methodAfterSystem the method moves behind timestamp.
  auto add = [&](const char* key) { request.fields.emplace_back(key, textAt(system, key)); };
  add("sign");
  if (order == SystemParamOrder::methodSecond) request.fields.emplace_back("method", method);
  for (const char* key : {"format", "app_key", "v", "sign_method", "timestamp"}) add(key);
  if (order == SystemParamOrder::methodAfterSystem) request.fields.emplace_back("method", method);
}

}  // namespace

void ApiController::send(ApiMessage& message, const ApiOperation& row) {
  // Must precede the request setup, which copies the message's time-out.
  if (row.timeout()) message.setTimeout(*row.timeout());
  BusinessParams params;
  row.collect(message, params);
  // Nothing has been started yet, so a refusal needs no cleanup; the message stays in sending
  // until its next step turns it failed.
  if (params.refusal()) {
    message.fail(*params.refusal());
    return;
  }
  auto* transport = app_.find<HttpTransport>();
  if (!transport) {
    message.fail("no HTTP transport installed");
    return;
  }

  HttpRequest request;
  request.method = row.verb() == ApiVerb::get ? HttpMethod::get : HttpMethod::post;
  request.timeout = message.timeout();
  // Signing and system fields apply only to rows without an outside address; an outside endpoint
  // receives just the business values.
  if (row.outsideAddressKey().empty()) {
    auto* signer = app_.find<RequestSigner>();
    if (!signer) {
      message.fail("no request signer installed");
      return;
    }
    // The signer gets the very texts that travel.
    Json signing = Json::object();
    signing["method"] = row.serverMethod();
    // Uses the same asText conversion as the fields added below, so both sides see identical text.
    for (const auto& [key, value] : params.values()) signing[key] = asText(value);
    addSystemFields(request, signer->getUrlAndParams(signing), row.serverMethod(), row.order().value_or(order_));
    request.url = endpoint();
  } else {
    if (app_.settings().text(row.outsideAddressKey()).empty()) {
      message.fail("no address for the outside endpoint");
      return;
    }
    request.url = app_.settings().text(row.outsideAddressKey());
  }
  for (const auto& [key, value] : params.values()) request.fields.emplace_back(key, asText(value));
  if (row.verb() == ApiVerb::multipart) request.files = params.files();

  // The transfer must not keep the message alive. If the message is gone when the response
  // arrives, the response is dropped.
  std::weak_ptr<ApiMessage> weak = message.weak_from_this();
  message.attachTransfer(transport->start(std::move(request), [weak](HttpResponse response) {
    if (auto alive = weak.lock()) alive->transferEnded(std::move(response));
  }));
}

void ApiController::keepReply(ApiMessage& message, const ApiOperation& row) {
  // The size is checked before parsing, so an oversized body is never parsed.
  if (message.response().body.size() > app_.settings().maxReplyBytes()) {
    message.fail("reply is too large");
    return;
  }
  auto reply = parseJson(message.response().body);
  if (!reply || !reply->is_object()) {
    message.fail("reply is no JSON object");
    return;
  }
  // Logged before the move below empties the reply.
  if (row.logsReplies()) app_.log().value(LogLevel::debug, message.name() + " reply: ", *reply);
  message.setResultData(std::move(*reply));
}

void ApiController::logFailure(const ApiMessage& message) const {
  Log& log = app_.log();
  std::string head = message.name() + " " + apiMessageStateName(message.state());
  if (!message.failureReason().empty()) head += " (" + message.failureReason() + ")";
  log.debug(head);
  const std::string& body = message.response().body;
  if (body.empty()) return;
  // A body over the limit skips the parser and is logged as text, cut to Log::maxLineBytes, as are
  // bodies that are no JSON array or object.
  auto reply = body.size() <= app_.settings().maxReplyBytes() ? parseJson(body) : std::nullopt;
  if (reply && (reply->is_array() || reply->is_object()))
    log.value(LogLevel::debug, message.name() + " reply: ", *reply);
  else
    log.debug(message.name() + " reply text: " + body.substr(0, Log::maxLineBytes));
}

}  // namespace qzv
