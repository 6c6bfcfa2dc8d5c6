// A transport whose service is made ready in the background: `preparation`
// (seeding sample accounts and conversations, say) starts on a thread of its
// own at start() or at the first call, whichever comes first, and every call
// waits for it to have run before going to `inner`, so nobody meets a
// half-prepared service and nobody waits for the preparation before they use
// the service. The destructor starts it when nothing did and waits for it. Thread-safe, as ImTransport asks; `preparation` must be safe to
// run beside the caller's other work (it may only use thread-safe objects).
#pragma once

#include "platform/im/ImTransport.h"

#include <functional>
#include <future>
#include <memory>
#include <mutex>

namespace qzv {

class ImPreparedTransport final : public ImTransport {
 public:
  ImPreparedTransport(std::shared_ptr<ImTransport> inner, std::function<void()> preparation);
  ~ImPreparedTransport() override;
  ImPreparedTransport(const ImPreparedTransport&) = delete;
  ImPreparedTransport& operator=(const ImPreparedTransport&) = delete;

  // Starts the preparation; later calls do nothing.
  void start();

  ImResult<ImSessionTicket> signIn(const ImCredentials& credentials, std::shared_ptr<ImTransportSink> sink) override;
  void signOut(const std::string& session, bool revokeResume) override;
  ImResult<Json> call(const std::string& session, std::string_view method, const Json& params) override;
  ImResult<std::string> upload(const std::string& session, const std::filesystem::path& file) override;
  ImFailure download(const std::string& session, const std::string& fileId,
                     const std::filesystem::path& destination) override;

 private:
  // The service, once the preparation has run.
  ImTransport& ready();

  std::shared_ptr<ImTransport> inner_;
  std::function<void()> preparation_;
  std::once_flag started_;
  std::shared_future<void> prepared_;
};

}  // namespace qzv
