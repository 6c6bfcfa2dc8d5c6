// The walk over a controller's table of operations: sends one operation at a
// time (by name from a recording responder, or through a model's call),
// settles it and hands back the one request it made, with readers of the
// request's system keys and business fields. Main-loop thread only.
#pragma once

#include "tests/support/ApiHarness.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qzv::test {

class OperationWalker {
 public:
  using Pairs = std::vector<std::pair<std::string, std::string>>;

  explicit OperationWalker(ApiTestApp& app) : OperationWalker(app.app(), app.server()) {}
  OperationWalker(Application& app, FakeServer& server) : app_(app), server_(server), sender_(app) {}

  // Sends the message `name` with `inputs`, settles it and returns the last
  // request it made (an empty one when none); fails the test unless it made
  // exactly one.
  RecordedRequest send(const std::string& name, const Json& inputs = Json::object());
  // The same for the message `sendOne` sends.
  RecordedRequest send(const std::function<ApiMessagePtr()>& sendOne);
  // The message send() sent last.
  const ApiMessagePtr& lastMessage() const { return last_; }
  MessageRecorder& sender() { return sender_; }

  // The first seven keys of `request`: the system values.
  static std::vector<std::string> systemKeys(const RecordedRequest& request);
  // The fields of `request` after the seven system values.
  static Pairs businessFields(const RecordedRequest& request);

 private:
  Application& app_;
  FakeServer& server_;
  MessageRecorder sender_;
  ApiMessagePtr last_;
};

}  // namespace qzv::test
