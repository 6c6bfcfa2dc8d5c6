// The libcurl multi handle of one main loop: it runs the transfers of every
// CurlTransport on that loop, on the loop's own thread. The loop waits in
// curl_multi_poll on the transfers' sockets (it is the loop's LoopWaiter), so
// a reply is read and its completion run with no thread hand-over between
// libcurl and the loop. At most eight transfers run at once; the rest wait in
// order. A request's time-out bounds the whole transfer. Easy handles are
// reused from one transfer to the next.
//
// Made at the first request of a loop's first transport (CurlMulti::of) and
// kept by the loop and the transports. Loop thread only, except wake().
#pragma once

#include "platform/core/LoopWaiter.h"
#include "platform/net/HttpTransport.h"

#include <memory>

namespace qzv {

class MainLoop;

class CurlMulti final : public LoopWaiter {
 public:
  static constexpr std::size_t maxConcurrent = 8;

  // The loop's multi handle, made and set as its waiter at the first call.
  // Throws LibraryError when libcurl cannot be loaded.
  static std::shared_ptr<CurlMulti> of(MainLoop& loop);

  CurlMulti();
  ~CurlMulti() override;
  CurlMulti(const CurlMulti&) = delete;
  CurlMulti& operator=(const CurlMulti&) = delete;

  // Starts `request` for `owner` (the transport) with a body of at most
  // `maxBodyBytes`; `completion` runs once, from runReady(), never inside start().
  TransferId start(const void* owner, HttpRequest request, std::size_t maxBodyBytes,
                   HttpTransport::Completion completion);
  // Stops one of `owner`'s transfers; its completion never runs. Returns
  // whether it was live.
  bool cancel(const void* owner, TransferId id);
  // Stops every transfer of `owner`.
  void cancelAll(const void* owner);

  void wait(Duration longest) override;
  void wake() override;
  std::size_t runReady() override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace qzv
