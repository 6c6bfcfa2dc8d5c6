#include "tests/support/OperationWalker.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qzv::test {

namespace {
constexpr std::size_t systemValues = 7;
}

RecordedRequest OperationWalker::send(const std::string& name, const Json& inputs) {
  app_.server().clearRequests();
  last_ = sender_.sendMessage(name);
  for (auto it = inputs.begin(); it != inputs.end(); ++it) last_->input(it.key(), it.value());
  app_.settleOrFail(last_);
  EXPECT_EQ(app_.server().requests().size(), 1u) << name;
  return app_.server().requests().empty() ? RecordedRequest{} : app_.server().last();
}

std::vector<std::string> OperationWalker::systemKeys(const RecordedRequest& request) {
  std::vector<std::string> keys = request.keys();
  keys.resize(std::min(keys.size(), systemValues));
  return keys;
}

OperationWalker::Pairs OperationWalker::businessFields(const RecordedRequest& request) {
  return request.fields.size() < systemValues ? Pairs{} : Pairs(request.fields.begin() + systemValues, request.fields.end());
}

}  // namespace qzv::test
