// The client's HTTP transfer layer over libcurl's multi interface. The
// transfers run on the main loop's thread, driven by the loop's CurlMulti
// while the loop waits, at most eight at once; the rest wait in order. A
// request's time-out bounds the whole transfer. TLS peers are verified;
// redirects are not followed (a 3xx reply is a reply like another).
// A body longer than the build settings' maxReplyBytes() stops its transfer,
// which ends with HttpError::tooLarge.
// Completions run on the main loop and never after cancel() or after the
// transport is gone. libcurl is loaded (CurlLibrary) with the first request,
// which throws LibraryError when libcurl cannot be loaded.
//
// Installed once in the Application as the shared HttpTransport:
//   app.install<HttpTransport>(std::make_shared<CurlTransport>(app));
// Main-loop thread only.
#pragma once

#include "platform/net/HttpTransport.h"

#include <memory>

namespace qzv {

class Application;
class CurlMulti;
class MainLoop;

class CurlTransport final : public HttpTransport {
 public:
  explicit CurlTransport(Application& app);
  // Stops every transfer of this transport (no completion runs).
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  TransferId start(HttpRequest request, Completion completion) override;
  void cancel(TransferId id) override;

 private:
  MainLoop& loop_;
  std::size_t maxReplyBytes_;
  std::shared_ptr<CurlMulti> multi_;  // from the first request
};

}  // namespace qzv
