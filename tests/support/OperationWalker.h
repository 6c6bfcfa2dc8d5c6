// The walk over a controller's table of operations: sends one operation at a
// time from a recording responder, settles it and hands back the one request
// it made, with readers of the request's system keys and business fields.
// Main-loop thread only.
#pragma once

#include "tests/support/ApiHarness.h"

#include <string>
#include <utility>
#include <vector>

namespace qzv::test {

class OperationWalker {
 public:
  using Pairs = std::vector<std::pair<std::string, std::string>>;

  explicit OperationWalker(ApiTestApp& app) : app_(app), sender_(app.app()) {}

  // Sends the message `name` with `inputs`, settles it and returns the last
  // request it made (an empty one when none); fails the test unless it made
  // exactly one.
  RecordedRequest send(const std::string& name, const Json& inputs = Json::object());
  // The message send() sent last.
  const ApiMessagePtr& lastMessage() const { return last_; }
  MessageRecorder& sender() { return sender_; }

  // The first seven keys of `request`: the system values.
  static std::vector<std::string> systemKeys(const RecordedRequest& request);
  // The fields of `request` after the seven system values.
  static Pairs businessFields(const RecordedRequest& request);

 private:
  ApiTestApp& app_;
  MessageRecorder sender_;
  ApiMessagePtr last_;
};

}  // namespace qzv::test
