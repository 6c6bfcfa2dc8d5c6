#include "tools/sample-server/SampleServer.h"

#include "platform/core/Json.h"
#include "shell/UrlAndParam.h"

namespace qzv {

namespace {

constexpr const char* jsonType = "application/json; charset=utf-8";

std::string refusal(const std::string& detail) {
  return toJsonText(Json{{"msgInfo", {{"msg", "Failure"}, {"msgdetail", detail}}}});
}

// Query, form and multipart text fields alike; files are not parameters.
std::multimap<std::string, std::string> parametersOf(const httplib::Request& request) {
  std::multimap<std::string, std::string> params(request.params.begin(), request.params.end());
  for (const auto& [name, part] : request.files)
    if (part.filename.empty()) params.emplace(name, part.content);
  return params;
}

}  // namespace

SampleServer::SampleServer(SampleServerOptions options)
    : options_(std::move(options)), replies_(options_.dataDir) {
  // More workers than the client runs transfers at once, so the server is
  // never the limit a test observes.
  server_.new_task_queue = [] { return new httplib::ThreadPool(24); };
  server_.set_keep_alive_timeout(1);
  // Headers and body leave in separate writes; without this a kept-alive
  // connection waits for the client's delayed acknowledgement.
  server_.set_tcp_nodelay(true);
  auto api = [this](const httplib::Request& request, httplib::Response& response) { answerApi(request, response); };
  server_.Get(options_.apiPath, api);
  server_.Post(options_.apiPath, api);
  server_.set_mount_point("/", options_.dataDir.string());
}

SampleServer::~SampleServer() { stop(); }

int SampleServer::start(int port) {
  if (thread_.joinable()) return port_;
  if (port == 0) {
    port_ = server_.bind_to_any_port("127.0.0.1");
  } else {
    port_ = server_.bind_to_port("127.0.0.1", port) ? port : -1;
  }
  if (port_ < 0) return -1;
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() is only effective once the server runs.
  while (!server_.is_running()) std::this_thread::yield();
  return port_;
}

void SampleServer::stop() {
  if (!thread_.joinable()) return;
  server_.stop();
  thread_.join();
}

void SampleServer::answerApi(const httplib::Request& request, httplib::Response& response) const {
  auto params = parametersOf(request);
  Json signedParams = Json::object();
  for (const auto& [name, value] : params) signedParams[name] = value;
  auto field = [&](const char* name) -> std::string {
    auto found = params.find(name);
    return found == params.end() ? std::string() : found->second;
  };
  if (field("app_key") != options_.appKey || field("sign") != signatureOf(signedParams, options_.appSecret)) {
    response.status = 403;
    response.set_content(refusal("sign error"), jsonType);
    return;
  }
  auto reply = replies_.replyFor(field("method"), params);
  if (!reply) {
    response.status = 404;
    response.set_content(refusal("no such method"), jsonType);
    return;
  }
  response.status = 200;
  response.set_content(*reply, jsonType);
}

}  // namespace qzv
