// Helpers for tests that send server messages: the real request signer and
// the fake server installed into a client, a way to run the message clock
// until a message settles, and a responder that records what it sees.
#pragma once

#include "platform/api/ApiMessage.h"
#include "platform/api/ApiResponder.h"
#include "tests/support/FakeServer.h"
#include "tests/support/TestApp.h"

#include <string>
#include <vector>

namespace qzv::test {

// Installs the shell's request signer and a fresh FakeServer into `app` and
// returns the server.
FakeServer& installFakeServer(Application& app);

// Manual clock: advances it in steps of the message clock (10 ms) until
// `message` settles or `limit` of clock time has passed. Returns settled().
bool settle(Application& app, const ApiMessage& message, Duration limit = seconds(301));

// A reply {"msgInfo": {"msg", "msgdetail"}} with `more` merged in; the
// detail is "成功" for "Success" and "操作失败" otherwise.
Json envelope(const std::string& msg, Json more = Json::object());

// A client on a temporary folder with the signer and the fake server.
class ApiTestApp : public TestApp {
 public:
  ApiTestApp() : server_(&installFakeServer(app())) {}
  FakeServer& server() { return *server_; }
  bool settle(const ApiMessage& message, Duration limit = seconds(301)) {
    return test::settle(app(), message, limit);
  }
  // Settles `message`, failing the test when it is missing or does not settle.
  void settleOrFail(const ApiMessagePtr& message);

 private:
  FakeServer* server_;
};

// A responder that sends messages and records every state change it sees.
class MessageRecorder : public ApiResponder {
 public:
  struct Seen {
    std::string name;
    ApiMessageState state;
    bool own;  // message.sentBy(this)
  };
  using ApiResponder::ApiResponder;
  void handleMessage(ApiMessage& message) override;

  const std::vector<Seen>& seen() const { return seen_; }
  void clear() { seen_.clear(); }
  // The states seen of messages named `name`, in order.
  std::vector<ApiMessageState> statesOf(const std::string& name) const;

 private:
  std::vector<Seen> seen_;
};

}  // namespace qzv::test
