/*
 * Builds an operation row by chaining. of() takes the fixed parts from the declaration, and each
 * builder step alters an expiring row and moves it on to the next. While a message is sending,
 * collect() turns the row into that message's business values.
 */
#include "platform/api/ApiOperation.h"

namespace qzv {

ApiOperation::ApiOperation(const ServerOperation& operation, std::vector<ParamSource> inputs)
    : name_(operation),
      verb_(operation.verb()),
      serverMethod_(operation.serverMethod()),
      inputs_(std::move(inputs)),
      outsideAddressKey_(operation.outsideAddressKey()) {}

ApiOperation ApiOperation::of(const ServerOperation& operation, std::vector<ParamSource> inputs) {
  return ApiOperation(operation, std::move(inputs));
}

ApiOperation ApiOperation::withTimeout(Duration timeout) && {
  timeout_ = timeout;
  return std::move(*this);
}

ApiOperation ApiOperation::withOrder(SystemParamOrder order) && {
  order_ = order;
  return std::move(*this);
}

ApiOperation ApiOperation::withCollector(Collector more) && {
  more_ = std::move(more);
  return std::move(*this);
}

ApiOperation ApiOperation::unlogged() && {
  logged_ = false;
  return std::move(*this);
}

// The collector runs last, so it can look up what the inputs added. A key it adds again takes the
// new value but keeps its earlier place.
void ApiOperation::collect(const ApiMessage& message, BusinessParams& params) const {
  collectInOrder(inputs_, message, params);
  if (more_) more_(message, params);
}

}  // namespace qzv
