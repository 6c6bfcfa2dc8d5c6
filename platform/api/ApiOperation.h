// One row of an ApiController's table: what a message of that operation
// sends. Rows are made only by the builder below, from the operation's
// declaration (ServerOperation) and where its values come from; the shared
// request mechanism of ApiController does the rest:
//
//   ApiOperation::of(UserController::getLogin,
//                    {fromInput("mobile", "mobile"), fromInput("pid", "pid"), fromInput("psw", "psw")}),
//   ApiOperation::of(UserController::getRegister, {...}).withTimeout(seconds(300)),
//
// A plain value type.
#pragma once

#include "platform/api/BusinessParams.h"
#include "platform/api/OperationName.h"
#include "platform/api/ParamSource.h"
#include "platform/api/ServerOperation.h"
#include "platform/core/Clock.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qzv {

class ApiMessage;

// Where "method" travels among the signed system parameters.
enum class SystemParamOrder {
  methodSecond,     // "sign", "method", "format", "app_key", "v", "sign_method", "timestamp"
  methodAfterSystem  // "sign", "format", "app_key", "v", "sign_method", "timestamp", "method"
};

class ApiOperation {
 public:
  // Adds business values that a list of sources cannot state.
  using Collector = std::function<void(const ApiMessage&, BusinessParams&)>;

  // The row of `operation`, whose business values are `inputs` in order. An
  // outside endpoint's calls are not signed and never logged; while its
  // setting is empty its messages fail and nothing is sent.
  static ApiOperation of(const ServerOperation& operation, std::vector<ParamSource> inputs = {});

  // --- builder steps, each returning the row
  // Set on the message while sending (300 s for uploads and the order
  // family); without it the message keeps its own, 30 s by default.
  ApiOperation withTimeout(Duration timeout) &&;
  // "method" after the signed system values, whatever the controller's order.
  ApiOperation withOrder(SystemParamOrder order) &&;
  // Runs `more` after the inputs, for values (files, merged records) that
  // no source states.
  ApiOperation withCollector(Collector more) &&;
  // Its replies never reach the log, in any state (they carry a secret the
  // client cannot refuse, such as a merchant key).
  ApiOperation unlogged() &&;

  // --- reading the row
  const OperationName& name() const { return name_; }
  // Empty for an outside endpoint.
  const std::string& serverMethod() const { return serverMethod_; }
  ApiVerb verb() const { return verb_; }
  const std::optional<Duration>& timeout() const { return timeout_; }
  // Empty: the client's signed endpoint.
  const std::string& outsideAddressKey() const { return outsideAddressKey_; }
  // Whether the controller logs the replies: signed rows unless unlogged().
  bool logsReplies() const { return logged_ && outsideAddressKey_.empty(); }
  // Unset: the controller's order.
  const std::optional<SystemParamOrder>& order() const { return order_; }
  // Adds the row's business values for `message`, in order.
  void collect(const ApiMessage& message, BusinessParams& params) const;

 private:
  ApiOperation(const ServerOperation& operation, std::vector<ParamSource> inputs);

  OperationName name_;
  ApiVerb verb_;
  std::string serverMethod_;
  std::vector<ParamSource> inputs_;
  Collector more_;
  std::optional<Duration> timeout_;
  std::string outsideAddressKey_;
  std::optional<SystemParamOrder> order_;
  bool logged_ = true;
};

}  // namespace qzv
