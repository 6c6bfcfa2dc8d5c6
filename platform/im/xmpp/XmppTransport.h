// The instant-messaging transport over an XMPP server: each session is one
// client connection (XmppSession, XmppLink) of the account, signed in with
// SASL (over TLS; plain only to a server on this machine) and bound to the
// resource of XmppSettings, so that a second sign-in of the account replaces
// the first.
//
// What each call becomes, and what the client does with the answers:
//   signIn            connect, SASL, bind; roster and block list read; then
//                     <presence/>, the outbox sent again, the archive (XEP-0313)
//                     read after the last position kept: its messages come as
//                     "message" events between "offline.begin" and
//                     "offline.end" (one's own marked "archived"). A refused
//                     SASL answers wrongCredentials; no server transferFailed.
//                     The resume token is the password: the automatic sign-in
//                     keeps it in the secure credential store.
//   message.send      <message type='chat' id=message id> with <body>, the body
//                     record as JSON in <payload xmlns='urn:qzv:im:payload'>,
//                     the extension in <ext xmlns='urn:qzv:im:ext'>, a receipt
//                     request (XEP-0184) and <markable/> (XEP-0333). Kept in the
//                     outbox until a ping sent after it is answered; sent again
//                     after each connection until then. Answers at once with
//                     the time of sending. blocked for a blocked name.
//   message.ack       <displayed id=.../> (XEP-0333) to the message's sender;
//                     noSuchMessage for a message not received in this session.
//   buddies.get       from the roster: "both" is a buddy, an unanswered own
//                     subscription a pending request.
//   buddy.request     <presence type='subscribe'> with the message as <status>.
//   buddy.accept      <presence type='subscribed'> and 'subscribe' back; the
//                     other side answers a 'subscribe' it asked for by itself.
//   buddy.reject      <presence type='unsubscribed'>.
//   buddy.remove      roster item set to subscription='remove'.
//   buddy.block       <block/> (XEP-0191) and the roster item removed.
//   push.*, device.*  kept by the client: no push service is reached, so the
//                     application key, certificate and token are not sent.
//   groups.*          no groups (empty lists); group.* answer permissionDenied.
//   upload            a slot asked of the file share (XEP-0363), the file put
//                     to it over HTTP; the file id is the slot's name, and
//                     only a slot whose get address lies in the share of the
//                     settings is taken. Waits on the network.
//   download          an HTTP get of the share's address for the file id;
//                     never an address out of a message. Waits on the network.
// Events from the server:
//   <message type='chat'>   "message" (sender: the stanza's from, never the
//                           extension); a receipt is sent back when asked.
//                           A stanza that does not read is dropped.
//   <displayed/>            "receipt" {messageId, reader: the stanza's from}
//   <message type='error'>  "message.failed" {messageId}: the server could not
//                           deliver it (no such account, or one that blocked us)
//   presence subscribe      "buddy.request", unless it answers our own request
//   roster push             "buddies.changed"
//   <conflict/> stream end  "kicked" (another sign-in replaced this session)
//   lost connection         "connection" {connected: false}; reconnection
//                           with a doubling pause, then {connected: true},
//                           "buddies.changed", the outbox and the archive.
//
// Thread-safe; signIn, upload and download wait on the network, every call
// answers at once.
#pragma once

#include "platform/im/ImTransport.h"
#include "platform/im/xmpp/XmppSettings.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace qzv {

class XmppSession;

class XmppTransport final : public ImTransport {
 public:
  // `folder` keeps each account's outbox and archive position.
  XmppTransport(XmppSettings settings, std::filesystem::path folder);
  ~XmppTransport() override;
  XmppTransport(const XmppTransport&) = delete;
  XmppTransport& operator=(const XmppTransport&) = delete;

  ImResult<ImSessionTicket> signIn(const ImCredentials& credentials, std::shared_ptr<ImTransportSink> sink) override;
  void signOut(const std::string& session, bool revokeResume) override;
  ImResult<Json> call(const std::string& session, std::string_view method, const Json& params) override;
  ImResult<std::string> upload(const std::string& session, const std::filesystem::path& file) override;
  ImFailure download(const std::string& session, const std::string& fileId,
                     const std::filesystem::path& destination) override;

 private:
  std::shared_ptr<XmppSession> sessionOf(const std::string& token) const;

  XmppSettings settings_;
  std::filesystem::path folder_;
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<XmppSession>> sessions_;  // by session token
};

}  // namespace qzv
