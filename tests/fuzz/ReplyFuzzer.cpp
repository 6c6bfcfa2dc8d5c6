// Fuzzes the reading of a server reply: the input is the body a transfer
// brings back, taken through the controller (size cap, JSON object check,
// the log without secrets) and read by a responder through ApiReply and the
// non-throwing JSON readers at every depth; then again as the body of a
// failed transfer (status 500), which the controller logs.
#include "platform/api/ApiController.h"
#include "platform/api/ApiMessage.h"
#include "platform/api/ApiReply.h"
#include "platform/api/ApiResponder.h"
#include "platform/api/RequestSigner.h"
#include "platform/core/Application.h"
#include "platform/net/HttpTransport.h"
#include "tests/fuzz/FuzzApplication.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace qzv {
namespace {

// Answers every request with the body and status set for the run.
class InputTransport final : public HttpTransport {
 public:
  explicit InputTransport(Application& app) : app_(app) {}
  TransferId start(HttpRequest, Completion completion) override {
    app_.loop().post([completion = std::move(completion), status = status, body = body] {
      completion(HttpResponse{status, body, HttpError::none, {}});
    });
    return ++last_;
  }
  void cancel(TransferId) override {}

  long status = 200;
  std::string body;

 private:
  Application& app_;
  TransferId last_ = 0;
};

class FixedSigner final : public RequestSigner {
 public:
  Json getUrlAndParams(const Json& params) override {
    return {{"sign", "0"}, {"method", params.value("method", "")}, {"format", "json"}, {"app_key", "k"},
            {"v", "1"},    {"sign_method", "md5"},                 {"timestamp", "0"}};
  }
};

class ProbeController final : public ApiController {
 public:
  static constexpr std::string_view className = "ProbeController";
  static constexpr ServerOperation probe{className, "probe", ApiVerb::get, "qzv.probe.get"};
  explicit ProbeController(Application& app)
      : ApiController(app, className, {ApiOperation::of(probe, {fromInput("id", "id")})}) {}
};

// Reads every part of `value` the way boards do.
void readAll(const Json& value, int depth) {
  (void)asInt(value);
  (void)asDouble(value);
  (void)asText(value);
  if (depth > 8) return;
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      (void)member(value, it.key());
      (void)textAt(value, it.key());
      (void)intAt(value, it.key());
      (void)isNullOrAbsent(value, it.key());
      readAll(it.value(), depth + 1);
    }
  } else if (value.is_array()) {
    for (const Json& row : value) readAll(row, depth + 1);
  }
}

class ReplyReader final : public ApiResponder {
 public:
  explicit ReplyReader(Application& app) : ApiResponder(app) {
    onMessage(ProbeController::probe, [](ApiMessage& message) {
      if (!message.settled()) return;
      ApiReply reply(message);
      (void)reply.hasMsg();
      (void)reply.accepted();
      (void)reply.msg();
      (void)reply.msgdetail();
      (void)reply.result();
      const Json& envelope = reply.envelope();
      for (auto it = envelope.begin(); envelope.is_object() && it != envelope.end(); ++it) {
        (void)reply.value(it.key());
        (void)reply.list(it.key());
        (void)reply.text(it.key());
      }
      readAll(envelope, 0);
    });
  }
};

struct Client {
  Client()
      : app(fuzz::fuzzApplication()),
        transport(app.install<HttpTransport>(std::make_shared<InputTransport>(app))) {
    app.install<RequestSigner>(std::make_shared<FixedSigner>());
    app.shared<ProbeController>();
  }

  void run(long status, std::string body) {
    transport.status = status;
    transport.body = std::move(body);
    auto message = reader.sendMessage(ProbeController::probe);
    message->input("id", Json(1));
    for (int step = 0; step < 10 && !message->settled(); ++step) app.loop().advance(std::chrono::milliseconds(10));
    if (!message->settled()) std::abort();
    app.log().clear();
  }

  Application& app;
  InputTransport& transport;
  ReplyReader reader{app};
};

}  // namespace
}  // namespace qzv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static qzv::Client& client = *new qzv::Client;
  const std::string body(reinterpret_cast<const char*>(data), size);
  client.run(200, body);
  client.run(500, body);
  return 0;
}
