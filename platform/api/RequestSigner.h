// What the server-call layer asks of the request signer: the system
// parameters and signature of one call. The shell's UrlAndParam is the one
// implementation; it is installed in the Application as the shared
// RequestSigner at start-up (tests install it the same way).
#pragma once

#include "platform/core/Json.h"

namespace qzv {

class RequestSigner {
 public:
  virtual ~RequestSigner() = default;
  // Takes one call's business parameters, "method" among them, and returns
  // the signed system parameters: "sign", "method", "format", "app_key", "v",
  // "sign_method", "timestamp" (all text).
  virtual Json getUrlAndParams(const Json& businessParams) = 0;
};

}  // namespace qzv
