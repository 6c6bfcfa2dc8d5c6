// The client's HTTP transfer layer over libcurl's multi interface. All
// transfers run on one transfer thread, at most eight at once; the rest wait
// in order. A request's time-out bounds the whole transfer. TLS peers are
// verified; redirects are not followed (a 3xx reply is a reply like another).
// A body longer than the build settings' maxReplyBytes() stops its transfer,
// which ends with HttpError::tooLarge.
// Completions are posted to the main loop and never run after cancel() or
// after the transport is gone. libcurl is loaded (CurlLibrary) and the
// transfer thread started with the first request, which throws LibraryError
// when libcurl cannot be loaded; easy handles are reused from one transfer to
// the next.
//
// Installed once in the Application as the shared HttpTransport:
//   app.install<HttpTransport>(std::make_shared<CurlTransport>(app));
// start() and cancel() on the main-loop thread only.
#pragma once

#include "platform/net/HttpTransport.h"

#include <memory>
#include <thread>

namespace qzv {

class Application;
class MainLoop;

class CurlTransport final : public HttpTransport {
 public:
  static constexpr std::size_t maxConcurrent = 8;

  explicit CurlTransport(Application& app);
  // Stops every transfer (no completion runs) and ends the transfer thread.
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  TransferId start(HttpRequest request, Completion completion) override;
  void cancel(TransferId id) override;

 private:
  struct State;
  void startThread();

  MainLoop& loop_;
  std::size_t maxReplyBytes_;
  std::shared_ptr<State> state_;
  std::thread thread_;
};

}  // namespace qzv
