/*
 * Keeps the signed-in sessions in a map under random tokens and passes each call, upload and
 * download to the session its token names. The lock covers the map alone and is released before a
 * session is opened, used or closed, so one account waiting on the network does not hold up the
 * others. Shared ownership keeps a session alive for a call still running while signOut takes it
 * off the map.
 */
#include "platform/im/xmpp/XmppTransport.h"

#include "platform/im/ImCrypto.h"
#include "platform/im/xmpp/XmppSession.h"

namespace qzv {

XmppTransport::XmppTransport(XmppSettings settings, std::filesystem::path folder)
    : settings_(std::move(settings)), folder_(std::move(folder)) {}

XmppTransport::~XmppTransport() {
  std::map<std::string, std::shared_ptr<XmppSession>> sessions;
  {
    // The swap empties the map under the lock, and the sessions are closed after it is released.
    std::lock_guard lock(mutex_);
    sessions.swap(sessions_);
  }
  for (auto& [token, session] : sessions) session->close();
}

ImResult<ImSessionTicket> XmppTransport::signIn(const ImCredentials& credentials,
                                                std::shared_ptr<ImTransportSink> sink) {
  if (!credentials.account.isValid()) return ImError::make(ImErrorCode::wrongCredentials, "wrong user name or password");
  // A password wins over a resume token. Whichever is used also goes into the ticket below.
  const std::string& secret = credentials.password.empty() ? credentials.resumeToken : credentials.password;
  if (secret.empty()) return ImError::make(ImErrorCode::wrongCredentials, "wrong user name or password");
  auto session = std::make_shared<XmppSession>(settings_, credentials.account, secret, std::move(sink), folder_,
                                               credentials.archiveFromTheStart);
  // Only an opened session reaches the map; a failed one is destroyed on return.
  if (auto failure = session->open()) return *failure;
  ImSessionTicket ticket{credentials.account, imcrypto::randomHex(32), secret};
  std::lock_guard lock(mutex_);
  sessions_[ticket.session] = session;
  return ticket;
}

void XmppTransport::signOut(const std::string& session, bool) {
  std::shared_ptr<XmppSession> ended;
  {
    std::lock_guard lock(mutex_);
    auto found = sessions_.find(session);
    // An unknown token, or a second sign-out, does nothing.
    if (found == sessions_.end()) return;
    ended = found->second;
    sessions_.erase(found);
  }
  ended->close();
}

// Returns a shared owner, or null for an unknown token, which the callers report as sessionEnded.
std::shared_ptr<XmppSession> XmppTransport::sessionOf(const std::string& token) const {
  std::lock_guard lock(mutex_);
  auto found = sessions_.find(token);
  return found == sessions_.end() ? nullptr : found->second;
}

ImResult<Json> XmppTransport::call(const std::string& session, std::string_view method, const Json& params) {
  auto found = sessionOf(session);
  if (!found) return ImError::make(ImErrorCode::sessionEnded, "the session has ended");
  return found->call(method, params);
}

ImResult<std::string> XmppTransport::upload(const std::string& session, const std::filesystem::path& file) {
  auto found = sessionOf(session);
  if (!found) return ImError::make(ImErrorCode::sessionEnded, "the session has ended");
  return found->upload(file);
}

ImFailure XmppTransport::download(const std::string& session, const std::string& fileId,
                                  const std::filesystem::path& destination) {
  auto found = sessionOf(session);
  if (!found) return ImError::make(ImErrorCode::sessionEnded, "the session has ended");
  return found->download(fileId, destination);
}

}  // namespace qzv
