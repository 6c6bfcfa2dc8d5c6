// An in-process server behind the HttpTransport interface, for model and
// screen tests: no sockets, answers given on the main loop like a real
// transfer's, replyDelay after the request on the loop's clock (so a test
// sees a screen while its request is in flight, as a person would). It checks the signature of every request to the signed
// endpoint with the test secret, records every request, and answers by
// server method (or, for an outside endpoint, by address) with what the test
// set: JSON, a status, a text, or no answer at all.
//
// Installed by installFakeServer() (ApiHarness.h). Main-loop thread only.
#pragma once

#include "platform/core/Application.h"
#include "platform/net/HttpTransport.h"

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qzv::test {

// What the fake answers to one route.
struct FakeReply {
  long status = 200;
  std::string body;
  // Never answers: the message waits until its time-out.
  bool never = false;
  // How long this answer takes, when not FakeServer::replyDelay.
  std::optional<Duration> delay;

  static FakeReply json(const Json& body);
  static FakeReply text(std::string body);  // status 200, any text ("", "[]", "oops")
  static FakeReply withStatus(long status, std::string body);
  static FakeReply none();
};

// One request as the fake received it.
struct RecordedRequest {
  HttpMethod method = HttpMethod::get;
  bool multipart = false;
  std::string url;
  std::vector<std::pair<std::string, std::string>> fields;
  std::vector<HttpFilePart> files;
  Duration timeout{};
  // False when the request to the signed endpoint carried a wrong "sign" or
  // "app_key"; such a request is answered with status 403.
  bool signatureValid = true;

  // The "method" field, or the empty text.
  std::string serverMethod() const;
  // The field `key`, or nullptr when it was not sent.
  const std::string* field(std::string_view key) const;
  // The field names in the order they were sent.
  std::vector<std::string> keys() const;
};

// A reply of the service: "msgInfo" {"msg", "msgdetail"} and `extra`'s members.
Json serviceReply(const std::string& msg, const std::string& detail = "", const Json& extra = Json::object());

class FakeServer final : public HttpTransport {
 public:
  // How long a request takes to be answered.
  static constexpr Duration replyDelay = std::chrono::milliseconds(20);

  explicit FakeServer(Application& app);
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  // The answer to `route`: a server method such as "qzv.user.login.get", or
  // the address of an outside endpoint. Unset routes answer status 404.
  void answer(std::string route, FakeReply reply);
  void answerJson(std::string route, const Json& body) { answer(std::move(route), FakeReply::json(body)); }
  // Answers the routes without an answer of their own (404 without it);
  // nullopt from `fallback` also gives 404.
  void answerOthers(std::function<std::optional<FakeReply>(const RecordedRequest&)> fallback) {
    fallback_ = std::move(fallback);
  }

  TransferId start(HttpRequest request, Completion completion) override;
  void cancel(TransferId id) override;

  const std::vector<RecordedRequest>& requests() const { return requests_; }
  // The requests of one route, oldest first.
  std::vector<RecordedRequest> requestsFor(std::string_view route) const;
  // The field `key` of the last request of `route`: "(no request)" when
  // none was sent, "(none)" when it lacks the field.
  std::string lastField(std::string_view route, std::string_view key) const;
  // The latest request; fails the test when there is none.
  const RecordedRequest& last() const;
  // How many requests wait for an answer (held, or posted and not yet run).
  std::size_t pendingCount() const { return pending_.size(); }
  std::size_t badSignatureCount() const;
  void clearRequests() { requests_.clear(); }

 private:
  FakeReply replyFor(const RecordedRequest& request) const;
  std::string routeOf(const RecordedRequest& request) const;

  Application& app_;
  std::string endpoint_;
  std::string appKey_;
  std::string secret_;
  std::map<std::string, FakeReply, std::less<>> replies_;
  std::function<std::optional<FakeReply>(const RecordedRequest&)> fallback_;
  std::vector<RecordedRequest> requests_;
  std::map<TransferId, Completion> pending_;
  TransferId nextId_ = 1;
  // Answers posted to the loop run only while the server lives.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv::test
