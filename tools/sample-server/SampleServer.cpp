#include "tools/sample-server/SampleServer.h"

#include "common/UrlAndParam.h"
#include "platform/core/Json.h"

#include <cctype>
#include <string>
#include <vector>

namespace qzv {

namespace {

constexpr const char* jsonType = "application/json; charset=utf-8";

std::string refusal(const std::string& detail) {
  return toJsonText(Json{{"msgInfo", {{"msg", "Failure"}, {"msgdetail", detail}}}});
}

// The query's fields and the body's: url-encoded form fields or multipart
// text fields (files are not parameters, they go to `files`). The body is read here rather than
// by the library, which refuses url-encoded forms over 8 KB (an account
// creation sends its head photo in one). False when the body cannot be read.
bool readParameters(const httplib::Request& request, const httplib::ContentReader& content,
                    httplib::Params& params, SampleProfile::Files& files) {
  params = request.params;
  if (request.is_multipart_form_data()) {
    std::vector<httplib::MultipartFormData> parts;
    bool read = content(
        [&parts](const httplib::MultipartFormData& part) {
          parts.push_back(part);
          return true;
        },
        [&parts](const char* data, std::size_t length) {
          parts.back().content.append(data, length);
          return true;
        });
    for (const auto& part : parts)
      if (part.filename.empty()) params.emplace(part.name, part.content);
      else files[part.name] = part.content;
    return read;
  }
  std::string body;
  bool read = content([&body](const char* data, std::size_t length) {
    body.append(data, length);
    return true;
  });
  if (request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded"))
    httplib::detail::parse_query_text(body, params);
  return read;
}

// The reply with every "{{server}}" replaced by the server's own address, so
// that the pictures a reply names are fetched from this server.
std::string withOwnAddress(std::string body, int port) {
  static constexpr std::string_view marker = "{{server}}";
  const std::string address = "http://127.0.0.1:" + std::to_string(port);
  for (auto at = body.find(marker); at != std::string::npos; at = body.find(marker, at + address.size()))
    body.replace(at, marker.size(), address);
  return body;
}

// `text` with every `address` replaced by "{{server}}".
std::string withMarker(std::string text, const std::string& address) {
  static constexpr std::string_view marker = "{{server}}";
  for (auto at = text.find(address); at != std::string::npos; at = text.find(address, at + 1)) {
    const std::size_t end = at + address.size();
    if (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) continue;  // another port
    text.replace(at, address.size(), marker);
  }
  return text;
}

}  // namespace

SampleServer::SampleServer(SampleServerOptions options)
    : options_(std::move(options)), replies_(options_.dataDir), store_(options_.stateFile) {
  // More workers than the client runs transfers at once, so the server is
  // never the limit a test observes.
  server_.new_task_queue = [] { return new httplib::ThreadPool(24); };
  server_.set_keep_alive_timeout(1);
  // Headers and body leave in separate writes; without this a kept-alive
  // connection waits for the client's delayed acknowledgement.
  server_.set_tcp_nodelay(true);
  server_.Get(options_.apiPath, [this](const httplib::Request& request, httplib::Response& response) {
    answerApi(request.params, {}, response);
  });
  // One route for every upload: the groups' photos and the profiles' files.
  server_.Get("/uploads/.*", [this](const httplib::Request& request, httplib::Response& response) {
    auto kept = store_.file(request.path);
    if (!kept) {
      response.status = 404;
      return;
    }
    response.set_content(*kept, request.path.ends_with(".jpg") ? "image/jpeg" : "application/octet-stream");
  });
  server_.Post(options_.apiPath, [this](const httplib::Request& request, httplib::Response& response,
                                        const httplib::ContentReader& content) {
    httplib::Params params;
    SampleProfile::Files files;
    if (!readParameters(request, content, params, files)) {
      response.status = 400;
      return;
    }
    answerApi(params, files, response);
  });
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

void SampleServer::answerApi(const httplib::Params& params, const SampleProfile::Files& files,
                             httplib::Response& response) const {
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
  // An address of this server that a member sends back is kept as the
  // marker, so that it names the server of every later run.
  std::multimap<std::string, std::string> fields;
  const std::string own = "http://127.0.0.1:" + std::to_string(port_);
  for (const auto& [name, value] : params) fields.emplace(name, withMarker(value, own));
  auto reply = actions_.answer(field("method"), fields);
  if (!reply) reply = wallet_.answer(field("method"), fields);
  if (!reply) reply = profile_.answer(field("method"), fields, files);
  if (!reply) reply = groups_.answer(field("method"), fields);
  if (!reply) reply = replies_.replyFor(field("method"), params);
  if (!reply) {
    response.status = 404;
    response.set_content(refusal("no such method"), jsonType);
    return;
  }
  response.status = 200;
  response.set_content(withOwnAddress(*reply, port_), jsonType);
}

}  // namespace qzv
