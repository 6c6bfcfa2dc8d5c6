/*
 * Sends one operation against the fake server and checks that it settled with exactly one request.
 * The static readers then split that request at the seventh field.
 */
#include "tests/support/OperationWalker.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qzv::test {

namespace {
constexpr std::size_t systemValues = 7;
}

RecordedRequest OperationWalker::send(const std::string& name, const Json& inputs) {
  return send([&] {
    ApiMessagePtr message = sender_.sendMessage(name);
    // Inputs are added before settle() runs the loop.
    for (auto it = inputs.begin(); it != inputs.end(); ++it) message->input(it.key(), it.value());
    return message;
  });
}

RecordedRequest OperationWalker::send(const std::function<ApiMessagePtr()>& sendOne) {
  // Earlier requests are forgotten, so the count below covers this operation alone.
  server_.clearRequests();
  last_ = sendOne();
  EXPECT_TRUE(last_);
  if (last_) EXPECT_TRUE(settle(app_, *last_)) << last_->name() << " did not settle";
  EXPECT_EQ(server_.requests().size(), 1u) << (last_ ? last_->name() : "no message");
  return server_.requests().empty() ? RecordedRequest{} : server_.last();
}

std::vector<std::string> OperationWalker::systemKeys(const RecordedRequest& request) {
  std::vector<std::string> keys = request.keys();
  // The min() keeps resize() from padding a short list with empty keys.
  keys.resize(std::min(keys.size(), systemValues));
  return keys;
}

OperationWalker::Pairs OperationWalker::businessFields(const RecordedRequest& request) {
  return request.fields.size() < systemValues ? Pairs{} : Pairs(request.fields.begin() + systemValues, request.fields.end());
}

}  // namespace qzv::test
