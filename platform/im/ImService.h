// The instant-messaging service of this build, running in the client's
// process: accounts with salted password hashes, sessions (one per account; a
// new sign-in ends the old one with "kicked"), delivery of messages between
// signed-in accounts, events kept for accounts that are away and handed over
// at their next sign-in, read receipts, buddy requests and links, blocks,
// groups (ImServiceGroups), push options and attachment files.
//
// The sender of every message, the reader of every receipt and the applicant
// of every request is the session's account, never a name in the call.
//
// Given a folder, the service keeps its state there (state.json, rewritten
// atomically after each change) and its files in "attachments/"; without
// one, it keeps its state in memory and its files in a temporary folder
// removed with it. Several clients, each with its own Application, share one
// service object. Thread-safe.
//
// Events sent to a session's sink: "message" (a delivered message, see
// imjson::messageToWire), "receipt" {messageId, reader}, "offline.begin" and
// "offline.end" around the kept messages, "kicked", "buddy.request" {from,
// message}, "buddies.changed", "groups.changed", "group.updated" {groupId},
// "group.invited" {group, inviter, message}, "group.left" {group, reason},
// "group.application" {groupId, groupName, applicant, reason},
// "group.refused" {groupId, groupName, reason}.
#pragma once

#include "platform/core/Clock.h"
#include "platform/im/ImServiceGroups.h"
#include "platform/im/ImServiceState.h"
#include "platform/im/ImTransport.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace qzv {

struct ImServiceOptions {
  // Where the state and the files are kept; nullopt: in memory.
  std::optional<std::filesystem::path> folder;
  // The application key the service serves; empty serves any key.
  std::string appKey;
  // The clock of message time stamps; the system's when null.
  const Clock* clock = nullptr;
  // PBKDF2 iterations for new passwords.
  int passwordIterations = 100'000;
  int maxGroupUsers = 200;
  // Told once when a damaged state (or a file where the folder belongs) was
  // moved aside and the service started clean; may be empty.
  std::function<void(const std::string&)> reportDamage;
};

class ImService final : public ImTransport, private ImServiceEvents {
 public:
  // Loads the state of `options.folder` when there is one. A state file that
  // cannot be read is moved aside (reported) and the service starts clean.
  explicit ImService(ImServiceOptions options);
  ~ImService() override;
  ImService(const ImService&) = delete;
  ImService& operator=(const ImService&) = delete;

  // Creates an account; alreadyExists or invalidInput (not a valid name, empty password).
  ImFailure createAccount(const ImUserName& name, const std::string& password);
  // Creates the accounts of a JSON file {"accounts": [{"username", "password"}]}
  // that do not exist yet; answers how many it created. Their passwords are
  // hashed at their first sign-in, and they are kept in the state file from
  // then on (the file is read again at every start).
  ImResult<int> seedAccounts(const std::filesystem::path& file);
  bool hasAccount(const ImUserName& name) const;
  // Whether a message of that id was delivered.
  bool hasMessage(const ImMessageId& id) const;

  // ImTransport.
  ImResult<ImSessionTicket> signIn(const ImCredentials& credentials, std::shared_ptr<ImTransportSink> sink) override;
  void signOut(const std::string& session, bool revokeResume) override;
  ImResult<Json> call(const std::string& session, std::string_view method, const Json& params) override;
  ImResult<std::string> upload(const std::string& session, const std::filesystem::path& file) override;
  ImFailure download(const std::string& session, const std::string& fileId,
                     const std::filesystem::path& destination) override;

 private:
  // Moves a damaged `file` aside and reports it; throws when it cannot.
  void setAside(const std::filesystem::path& file, const std::string& reason);

  struct Session {
    ImUserName account;
    std::shared_ptr<ImTransportSink> sink;
    std::string resumeDigest;
  };
  using OwnHandler = ImResult<Json> (ImService::*)(const ImUserName& caller, const Json& params);

  // ImServiceEvents.
  void deliver(const ImUserName& to, std::string_view event, const Json& payload, bool keep) override;
  std::string newGroupId() override;

  void setPassword(ImServiceState::Account& account, const std::string& password) const;
  ImFailure addAccount(const ImUserName& name, const std::string& password);
  // Hashes the password of a seeded account at its first use; answers
  // whether `password` is the seed's, or nullopt when the account is hashed already.
  std::optional<bool> hashSeed(const ImUserName& name, const std::string& password);
  ImResult<ImUserName> accountOf(const std::string& session) const;
  ImResult<Json> dispatch(const ImUserName& caller, std::string_view method, const Json& params, bool& changed);
  // Hands the events kept for `account` to `sink`; true when there were any.
  bool handOverKept(const ImUserName& account, ImTransportSink& sink);
  void save();
  std::filesystem::path filesFolder() const;
  std::int64_t nowMs() const;

  // Own handlers: messages, receipts, push options, devices, buddies.
  ImResult<Json> sendMessage(const ImUserName& caller, const Json& params);
  ImResult<Json> acknowledge(const ImUserName& caller, const Json& params);
  ImResult<Json> getPushOptions(const ImUserName& caller, const Json& params);
  ImResult<Json> setPushOptions(const ImUserName& caller, const Json& params);
  ImResult<Json> setNickname(const ImUserName& caller, const Json& params);
  ImResult<Json> bindDevice(const ImUserName& caller, const Json& params);
  ImResult<Json> unbindDevice(const ImUserName& caller, const Json& params);
  ImResult<Json> buddies(const ImUserName& caller, const Json& params);
  ImResult<Json> requestBuddy(const ImUserName& caller, const Json& params);
  ImResult<Json> acceptBuddy(const ImUserName& caller, const Json& params);
  ImResult<Json> rejectBuddy(const ImUserName& caller, const Json& params);
  ImResult<Json> removeBuddy(const ImUserName& caller, const Json& params);
  ImResult<Json> blockBuddy(const ImUserName& caller, const Json& params);

  ImServiceOptions options_;
  SystemClock systemClock_;
  mutable std::mutex mutex_;
  ImServiceState state_;
  std::map<ImUserName, std::string> unhashedSeeds_;  // seeded accounts by name: their password
  ImServiceGroups groups_;
  std::map<std::string, Session> sessions_;            // by session token
  std::map<ImUserName, std::string> sessionOfAccount_;
  // Push bindings, in memory only: there is no push service to send through here.
  std::map<ImUserName, std::string> deviceTokens_;
  std::filesystem::path temporaryFiles_;                // without a folder
};

}  // namespace qzv
