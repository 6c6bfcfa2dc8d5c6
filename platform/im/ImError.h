// What an instant-messaging operation reports when it fails, and the result
// type of operations that answer a value or an error. Plain values; any thread.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace qzv {

enum class ImErrorCode {
  invalidInput = 1,          // a malformed argument (the description names it)
  notRegistered = 2,         // registerApp has not been called with a valid key
  notSignedIn = 3,
  alreadySignedIn = 4,       // description "Already logged"
  wrongCredentials = 5,      // unknown account, wrong password or expired sign-in
  invalidAppKey = 6,         // the service does not serve this application key
  sessionEnded = 7,          // signed out, or signed in on another device
  noSuchUser = 8,
  noSuchGroup = 9,
  noSuchConversation = 10,
  noSuchMessage = 11,
  noSuchRequest = 12,        // no friend request or group application to answer
  fileMissing = 13,          // an attachment file that does not exist or cannot be read
  permissionDenied = 14,     // the group's style or role does not allow it
  blocked = 15,              // one side blocked the other, or the member is banned
  alreadyExists = 16,        // already buddies, already an occupant, id in use
  groupFull = 17,
  storeFailed = 18,          // the local message store could not be read or written
  transferFailed = 19,       // an upload or download did not complete
  recordingFailed = 20,
  recordingTooShort = 21,
  playbackFailed = 22,
  recordingNotStarted = 1032,
};

struct ImError {
  ImErrorCode code = ImErrorCode::invalidInput;
  std::string description;  // shown to the member by some screens
  // The message the error belongs to, for send failures.
  std::string messageId;

  static ImError make(ImErrorCode code, std::string description) { return ImError{code, std::move(description), {}}; }
};

// A value or the error that prevented it.
template <class T>
class ImResult {
 public:
  ImResult(T value) : state_(std::move(value)) {}
  ImResult(ImError error) : state_(std::move(error)) {}

  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }
  // Requires ok().
  const T& value() const { return std::get<T>(state_); }
  T& value() { return std::get<T>(state_); }
  // Requires !ok().
  const ImError& error() const { return std::get<ImError>(state_); }
  // The error, or nullopt when there is a value.
  std::optional<ImError> failure() const {
    if (ok()) return std::nullopt;
    return error();
  }

 private:
  std::variant<T, ImError> state_;
};

// The outcome of an operation that answers no value: nullopt on success.
using ImFailure = std::optional<ImError>;

}  // namespace qzv
