// One signed-in account at the instant-messaging server: its XmppLink, what
// the client keeps of the account's roster and block list, its groups
// (XmppGroups), the outbox of
// unconfirmed messages, the senders of received messages (for read markers),
// and the archive position. Turns the server's stanzas into the events of
// ImTransportSink and the ImTransport calls into stanzas (XmppTransport's
// header has the table).
//
// Owned by XmppTransport. open() waits on the network and may be called on
// any thread; call() never waits on the network: it answers from what the
// session holds and sends in the background. Thread-safe.
#pragma once

#include "platform/core/Json.h"
#include "platform/im/ImIds.h"
#include "platform/im/ImTransport.h"
#include "platform/im/xmpp/XmppFileShare.h"
#include "platform/im/xmpp/XmppGroups.h"
#include "platform/im/xmpp/XmppLink.h"
#include "platform/im/xmpp/XmppOutbox.h"
#include "platform/im/xmpp/XmppSettings.h"

#include <filesystem>
#include <functional>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace qzv {

class XmppSession {
 public:
  // `folder` keeps the account's outbox and archive position; the archive
  // is read from its start when `archiveFromTheStart`.
  XmppSession(XmppSettings settings, ImUserName account, std::string password, std::shared_ptr<ImTransportSink> sink,
              const std::filesystem::path& folder, bool archiveFromTheStart = false);
  ~XmppSession();
  XmppSession(const XmppSession&) = delete;
  XmppSession& operator=(const XmppSession&) = delete;

  // Signs in and reads the roster and the block list; the archive and the
  // outbox follow in the background. wrongCredentials or transferFailed.
  ImFailure open();
  // Ends the connection; no event follows.
  void close();
  const ImUserName& account() const { return account_; }

  // One ImTransport call of the account.
  ImResult<Json> call(std::string_view method, const Json& params);
  // Files at the server's file share; these wait on the network.
  ImResult<std::string> upload(const std::filesystem::path& file);
  ImFailure download(const std::string& fileId, const std::filesystem::path& destination);

 private:
  struct Contact {
    std::string subscription;  // none, to, from, both
    bool asked = false;        // our subscription request waits
  };
  using Calls = ImResult<Json> (XmppSession::*)(const Json& params);

  // Link thread.
  void linkUp();
  void linkDown(XmppLink::End end);
  void received(xmppxml::Stanza* stanza);
  void receiveMessage(xmppxml::Stanza* message, bool fromArchive, std::int64_t stampMs);
  void receivePresence(xmppxml::Stanza* presence);
  void receiveRequest(xmppxml::Stanza* iq);
  void readRosterItems(xmppxml::Stanza* query, bool replaceAll);
  void readBlockItems(xmppxml::Stanza* parent, bool blocking, bool replaceAll);
  void fetchArchive(const std::string& after);
  void flushOutbox();
  void confirmOutbox();
  void deliver(std::string_view event, const Json& payload);

  // Calls (XmppSessionCalls.cpp).
  ImResult<Json> sendMessage(const Json& params);
  ImResult<Json> acknowledge(const Json& params);
  ImResult<Json> pushOptions(const Json& params);
  ImResult<Json> setPushOptions(const Json& params);
  ImResult<Json> setNickname(const Json& params);
  ImResult<Json> bindDevice(const Json& params);
  ImResult<Json> unbindDevice(const Json& params);
  ImResult<Json> buddies(const Json& params);
  ImResult<Json> requestBuddy(const Json& params);
  ImResult<Json> acceptBuddy(const Json& params);
  ImResult<Json> rejectBuddy(const Json& params);
  ImResult<Json> removeBuddy(const Json& params);
  ImResult<Json> blockBuddy(const Json& params);

  // Sends an iq and waits for its answer, read by `read` on the link's thread.
  ImFailure askAndWait(const std::string& id, std::string xml, std::function<ImFailure(xmppxml::Stanza*)> read);

  std::string jidOf(const ImUserName& name) const { return name.text() + "@" + settings_.domain; }
  // The valid account name of params[key] other than the account's own.
  ImResult<ImUserName> otherName(const Json& params, std::string_view key) const;
  // noSuchRequest unless a subscription request of `from` waits for an answer.
  ImFailure awaitedRequest(const ImUserName& from) const;
  void saveArchivePosition();

  XmppSettings settings_;
  ImUserName account_;
  std::shared_ptr<ImTransportSink> sink_;
  std::filesystem::path stateFile_;
  XmppLink link_;
  XmppFileShare share_;
  XmppGroups groups_;

  mutable std::mutex mutex_;  // guards everything below
  bool rosterRead_ = false;
  bool closed_ = false;
  std::map<ImUserName, Contact> roster_;
  std::set<ImUserName> blocked_;
  std::map<ImUserName, std::string> requests_;  // subscription requests to answer: their message
  std::set<std::pair<ImUserName, std::string>> received_;  // sender and id of each received message
  XmppOutbox outbox_;
  bool confirming_ = false;  // a ping confirming the outbox is out
  std::string archivePosition_;
  bool archiveBatch_ = false;  // link thread: the archive's messages are being handed over
  bool everUp_ = false;        // link thread
  Json pushOptions_;
  std::condition_variable rosterReady_;
};

}  // namespace qzv
