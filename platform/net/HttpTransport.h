// What the client asks of its HTTP transfer layer. One transport is installed
// in the Application as the shared HttpTransport: CurlTransport in the client,
// a fake server in tests (app.install<HttpTransport>(...)); users reach it
// with app.find<HttpTransport>(). Main-loop thread only.
#pragma once

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

#include <cstdint>
#include <functional>

namespace qzv {

using TransferId = std::uint64_t;

class HttpTransport {
 public:
  using Completion = std::function<void(HttpResponse)>;

  virtual ~HttpTransport() = default;

  // Starts `request` and returns its id. `completion` runs once, later, on
  // the main loop, with the response or the failure; never inside start().
  virtual TransferId start(HttpRequest request, Completion completion) = 0;

  // Stops a transfer; its completion never runs afterwards. Unknown and
  // finished ids are ignored.
  virtual void cancel(TransferId id) = 0;
};

}  // namespace qzv
