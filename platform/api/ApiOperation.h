// One row of an ApiController's table: what a message of that operation
// sends. The shared request mechanism of ApiController does the rest.
// A plain value type.
#pragma once

#include "platform/api/BusinessParams.h"
#include "platform/core/Clock.h"

#include <functional>
#include <optional>
#include <string>

namespace qzv {

class ApiMessage;

// GET carries the parameters in the query string, POST as form fields,
// multipart as a multipart form once a file part exists (plain form without).
enum class ApiVerb { get, post, multipart };

// Where "method" travels among the signed system parameters.
enum class SystemParamOrder {
  methodSecond,     // "sign", "method", "format", "app_key", "v", "sign_method", "timestamp"
  methodAfterSystem  // "sign", "format", "app_key", "v", "sign_method", "timestamp", "method"
};

struct ApiOperation {
  using Collector = std::function<void(const ApiMessage&, BusinessParams&)>;

  // The operation's name, the last part of its message name ("getLogin").
  std::string name;
  // The server method sent as "method" ("qzv.user.login.get"); empty for an
  // outside endpoint.
  std::string serverMethod;
  ApiVerb verb = ApiVerb::get;
  // Set on the message while sending (300 s for uploads and the order
  // family); unset leaves the message's own, 30 s by default.
  std::optional<Duration> timeout;
  // Reads the business values in the row's order from the message's inputs
  // and the device's stores; may be empty when the row has none.
  Collector collect;
  // The build setting holding the address of an outside endpoint. Its calls
  // are not signed and never logged. Empty: the client's signed endpoint.
  std::string outsideAddressKey;
  // The place of "method" for this row; unset takes the controller's.
  std::optional<SystemParamOrder> order = std::nullopt;
};

}  // namespace qzv
