/*
 * Puts a one-time background job in front of another transport: each forwarded call goes through
 * ready(), which starts the job if needed, blocks until it has ended and then hands over inner_.
 */
#include "platform/im/ImPreparedTransport.h"

#include <utility>

namespace qzv {

ImPreparedTransport::ImPreparedTransport(std::shared_ptr<ImTransport> inner, std::function<void()> preparation)
    : inner_(std::move(inner)), preparation_(std::move(preparation)) {}

ImPreparedTransport::~ImPreparedTransport() { ready(); }

void ImPreparedTransport::start() {
  // Callers that arrive together are held by call_once until prepared_ is set, so the wait in
  // ready() finds a valid future.
  std::call_once(started_,
                 [this] { prepared_ = std::async(std::launch::async, std::move(preparation_)).share(); });
}

ImTransport& ImPreparedTransport::ready() {
  start();
  // The preparation must not call this object, or it would wait for itself. wait() does not
  // rethrow what the preparation threw.
  prepared_.wait();
  return *inner_;
}

ImResult<ImSessionTicket> ImPreparedTransport::signIn(const ImCredentials& credentials,
                                                      std::shared_ptr<ImTransportSink> sink) {
  return ready().signIn(credentials, std::move(sink));
}

void ImPreparedTransport::signOut(const std::string& session, bool revokeResume) {
  ready().signOut(session, revokeResume);
}

ImResult<Json> ImPreparedTransport::call(const std::string& session, std::string_view method, const Json& params) {
  return ready().call(session, method, params);
}

ImResult<std::string> ImPreparedTransport::upload(const std::string& session, const std::filesystem::path& file) {
  return ready().upload(session, file);
}

ImFailure ImPreparedTransport::download(const std::string& session, const std::string& fileId,
                                        const std::filesystem::path& destination) {
  return ready().download(session, fileId, destination);
}

}  // namespace qzv
