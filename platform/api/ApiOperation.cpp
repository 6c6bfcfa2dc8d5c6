#include "platform/api/ApiOperation.h"

namespace qzv {

ApiOperation::ApiOperation(OperationName name, ApiVerb verb, std::string serverMethod, std::vector<ParamSource> inputs)
    : name_(name), verb_(verb), serverMethod_(std::move(serverMethod)), inputs_(std::move(inputs)) {}

ApiOperation ApiOperation::get(OperationName name, std::string serverMethod, std::vector<ParamSource> inputs) {
  return ApiOperation(name, ApiVerb::get, std::move(serverMethod), std::move(inputs));
}

ApiOperation ApiOperation::post(OperationName name, std::string serverMethod, std::vector<ParamSource> inputs) {
  return ApiOperation(name, ApiVerb::post, std::move(serverMethod), std::move(inputs));
}

ApiOperation ApiOperation::multipart(OperationName name, std::string serverMethod, std::vector<ParamSource> inputs) {
  return ApiOperation(name, ApiVerb::multipart, std::move(serverMethod), std::move(inputs));
}

ApiOperation ApiOperation::outside(OperationName name, ApiVerb verb, std::string addressKey,
                                   std::vector<ParamSource> inputs) {
  ApiOperation row(name, verb, {}, std::move(inputs));
  row.outsideAddressKey_ = std::move(addressKey);
  return row;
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

void ApiOperation::collect(const ApiMessage& message, BusinessParams& params) const {
  collectInOrder(inputs_, message, params);
  if (more_) more_(message, params);
}

}  // namespace qzv
