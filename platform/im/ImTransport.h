// The narrow seam between the instant-messaging client and a service: open a
// session, make calls in it, move files, and receive the service's events.
// ImService answers it in process; a network protocol can take its place
// without changing ImClient's callers. The service, not the client, decides
// who a session's account is: every call is made as that account.
//
// Any thread may call a transport; it must be safe for that.
#pragma once

#include "platform/core/Json.h"
#include "platform/im/ImError.h"
#include "platform/im/ImIds.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace qzv {

// Where a session's events go ("message", "receipt", "kicked", ...; see
// ImService). deliver() may be called from any thread and must not block.
class ImTransportSink {
 public:
  virtual ~ImTransportSink() = default;
  virtual void deliver(std::string_view event, const Json& payload) = 0;
};

// How a session is asked for: a password, or the resume token of an earlier
// session (the automatic sign-in).
struct ImCredentials {
  std::string appKey;
  ImUserName account;
  std::string password;
  std::string resumeToken;
  // The client's store started clean (a damaged one was set aside): what the
  // service archives for the account comes again from its start.
  bool archiveFromTheStart = false;
};

// A granted session. Both tokens are secrets: never logged.
struct ImSessionTicket {
  ImUserName account;
  std::string session;      // names the session in calls
  std::string resumeToken;  // opens a later session without the password
};

class ImTransport {
 public:
  virtual ~ImTransport() = default;

  // Opens a session; a session of the same account elsewhere ends with the
  // event "kicked". Events kept while the account was away follow at once.
  virtual ImResult<ImSessionTicket> signIn(const ImCredentials& credentials, std::shared_ptr<ImTransportSink> sink) = 0;
  // Ends the session; `revokeResume` also voids its resume token.
  virtual void signOut(const std::string& session, bool revokeResume) = 0;
  // One call of the session's account: a method name and its parameters;
  // answers the reply object or an error.
  virtual ImResult<Json> call(const std::string& session, std::string_view method, const Json& params) = 0;
  // Keeps a copy of a local file at the service; answers its file id.
  virtual ImResult<std::string> upload(const std::string& session, const std::filesystem::path& file) = 0;
  // Copies the file of a file id to `destination`.
  virtual ImFailure download(const std::string& session, const std::string& fileId,
                             const std::filesystem::path& destination) = 0;
};

}  // namespace qzv
