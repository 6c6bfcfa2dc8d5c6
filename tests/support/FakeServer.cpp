/*
 * Takes the place of the HTTP transport and answers from replies set by the test. A started
 * request is recorded, its signature is checked when it goes to the service endpoint, and its
 * reply is chosen at once but delivered later through the app's loop. Until then its completion
 * waits in pending_ under the transfer id, where cancel can remove it. Because the choice is made
 * at the start, a reply must be set before the request is sent.
 */
#include "tests/support/FakeServer.h"

#include "common/UrlAndParam.h"

#include <gtest/gtest.h>

namespace qzv::test {

FakeReply FakeReply::json(const Json& body) { return FakeReply{200, toJsonText(body), false}; }
FakeReply FakeReply::text(std::string body) { return FakeReply{200, std::move(body), false}; }
FakeReply FakeReply::withStatus(long status, std::string body) { return FakeReply{status, std::move(body), false}; }
// No timer is set for this reply, so the completion stays pending until the transfer is cancelled.
FakeReply FakeReply::none() { return FakeReply{0, {}, true}; }

std::string RecordedRequest::serverMethod() const {
  const std::string* method = field("method");
  return method ? *method : std::string();
}

// The pointer leads into this record's fields, so it is good only while the record lives
// unchanged; null means the field was not sent.
const std::string* RecordedRequest::field(std::string_view key) const {
  for (const auto& [name, value] : fields)
    if (name == key) return &value;
  return nullptr;
}

std::vector<std::string> RecordedRequest::keys() const {
  std::vector<std::string> names;
  for (const auto& [name, value] : fields) names.push_back(name);
  return names;
}

Json serviceReply(const std::string& msg, const std::string& detail, const Json& extra) {
  Json reply = {{"msgInfo", {{"msg", msg}, {"msgdetail", detail}}}};
  // Merges at the top level, so an extra with its own msgInfo replaces the one built here.
  if (extra.is_object()) reply.update(extra);
  return reply;
}

FakeServer::FakeServer(Application& app)
    : app_(app),
      endpoint_(app.settings().serverBase() + app.settings().text("api_path")),
      appKey_(app.settings().text("app_key")),
      secret_(app.settings().text("app_secret")) {}

void FakeServer::answer(std::string route, FakeReply reply) { replies_[std::move(route)] = std::move(reply); }

TransferId FakeServer::start(HttpRequest request, Completion completion) {
  // Fields and files are moved out of the request, so everything below reads the record. The
  // signature starts as valid, and requests to other addresses keep that and never count as bad.
  RecordedRequest record{request.method, request.isMultipart(), request.url, std::move(request.fields),
                         std::move(request.files), request.timeout, true};
  if (record.url == endpoint_) {
    Json params = Json::object();
    for (const auto& [name, value] : record.fields) params[name] = value;
    const std::string* sign = record.field("sign");
    const std::string* appKey = record.field("app_key");
    record.signatureValid = sign && appKey && *appKey == appKey_ && *sign == signatureOf(params, secret_);
  }
  // Chosen while the record is still whole, since the next statement moves it into requests_. A
  // bad signature gets the 403 whatever reply is set for the route.
  FakeReply reply = record.signatureValid
                        ? replyFor(record)
                        : FakeReply::withStatus(403, R"({"msgInfo":{"msg":"Failure","msgdetail":"sign error"}})");
  requests_.push_back(std::move(record));

  TransferId id = nextId_++;
  pending_.emplace(id, std::move(completion));
  if (!reply.never) {
    // The timer may outlive the server; the weak pointer lets it notice that before it touches
    // this.
    std::weak_ptr<bool> alive = alive_;
    app_.loop().after(reply.delay.value_or(replyDelay), [this, alive, id, reply] {
      if (alive.expired()) return;
      // A cancelled transfer is no longer pending, so its timer ends here without calling the
      // completion.
      auto found = pending_.find(id);
      if (found == pending_.end()) return;
      // Taken out and erased before the call, because the completion may start or cancel transfers
      // and so change pending_.
      Completion completion = std::move(found->second);
      pending_.erase(found);
      completion(HttpResponse{reply.status, reply.body, HttpError::none, {}});
    });
  }
  return id;
}

void FakeServer::cancel(TransferId id) { pending_.erase(id); }

std::vector<RecordedRequest> FakeServer::requestsFor(std::string_view route) const {
  std::vector<RecordedRequest> found;
  for (const auto& request : requests_)
    if (routeOf(request) == route) found.push_back(request);
  return found;
}

std::string FakeServer::lastField(std::string_view route, std::string_view key) const {
  auto found = requestsFor(route);
  // The two marker texts let a failed comparison tell a request that never came from one that
  // lacked the field.
  if (found.empty()) return "(no request)";
  const std::string* value = found.back().field(key);
  return value ? *value : "(none)";
}

const RecordedRequest& FakeServer::last() const {
  // Gives the returned reference something lasting to point to when nothing was received; the
  // check below fails the test but does not stop it.
  static const RecordedRequest none;
  EXPECT_FALSE(requests_.empty()) << "the fake server received no request";
  return requests_.empty() ? none : requests_.back();
}

std::size_t FakeServer::badSignatureCount() const {
  std::size_t bad = 0;
  for (const auto& request : requests_) bad += request.signatureValid ? 0 : 1;
  return bad;
}

std::string FakeServer::routeOf(const RecordedRequest& request) const {
  // All service methods share one address, so they are told apart by their method field; any other
  // request goes by its full address.
  return request.url == endpoint_ ? request.serverMethod() : request.url;
}

FakeReply FakeServer::replyFor(const RecordedRequest& request) const {
  auto found = replies_.find(routeOf(request));
  // A reply set for the route wins over the fallback, and a fallback that returns nothing leads on
  // to the 404.
  if (found != replies_.end()) return found->second;
  if (fallback_)
    if (auto reply = fallback_(request)) return *reply;
  return FakeReply::withStatus(404, R"({"msgInfo":{"msg":"Failure","msgdetail":"no such method"}})");
}

}  // namespace qzv::test
