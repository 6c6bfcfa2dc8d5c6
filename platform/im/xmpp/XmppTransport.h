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
//   message.ack       {id, from}: <displayed id=.../> (XEP-0333) to the sender
//                     "from"; noSuchMessage when this session received no
//                     message of that id from it. The archive keeps the marker.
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
//   Groups (XmppGroups): a group is the persistent room <group id>@conference.
//   <domain>, entered with the account name as nickname; its occupants are the
//   owner and the members (affiliations), its bans the outcasts. The style is
//   the room's configuration: 0 members-only and hidden; 1 the same, members
//   may invite (an invitation grants membership); 2 members-only and listed;
//   3 listed and open. Description in the room's description; subject, owner
//   and member limit as a JSON record in the room's title (strangers are not
//   told the room's subject), read back by disco#info. Own groups are XEP-0048
//   bookmarks in private storage (XEP-0049). Calls that need the server's
//   answer wait for it (bounded); the others answer at once.
//   groups.mine       the bookmarked rooms, each read (disco#info, member and,
//                     where allowed, outcast lists).
//   groups.public     disco#items of the room service, the listed rooms read.
//   group.info        the room read; permissionDenied for a hidden room of
//                     which the account is no member; noSuchGroup when gone.
//   group.create      a new room entered (status 201), configured (muc#owner
//                     form), its subject set, the invitees made members and
//                     invited (mediated invitation), the bookmark added.
//   group.join        style 3 only: registration with the room (membership;
//                     blocked for an outcast), the room entered, bookmarked.
//   group.apply       style 2 only: alreadyExists for a member, blocked for an
//                     outcast (the room's refusal at entry), else a message to
//                     the owner with <apply xmlns='urn:qzv:im:group'>.
//   group.acceptApplication / rejectApplication   the owner's: membership and
//                     an invitation marked <accepted/> ("groups.changed" at
//                     the applicant), or <refused/> to the applicant; only
//                     applications received are answered (noSuchRequest).
//   group.addOccupants the owner sets membership and invites; a member of
//                     style 1 invites; banned names answer blocked, too many
//                     groupFull.
//   group.removeOccupants / ban / unban   the owner sets the affiliation none,
//                     outcast, none. group.bans: the outcast list (owner only).
//   group.destroy     the owner destroys the room (muc#owner <destroy/>).
//   group.leave, group.rejectInvitation   the own registration removed, the
//                     room left, the bookmark dropped (the owner may not).
//   group.subject     the owner's: the title record and the room's subject.
//   group.ignorePush, group.block/unblock, groups.ignored   kept by the client.
//   message.send with isGroup   a <message type='groupchat'> to the room with
//                     the chat's body, payload, ext and the sender's time as
//                     its delay stamp (answered as the timestamp); kept in the
//                     groups' outbox (a file beside the outbox) until the room
//                     answers a ping sent after it, sent again each time the
//                     room is entered (reconnection, restart) until then;
//                     dropped when the group is left. permissionDenied unless
//                     a member.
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
//   own <displayed/> in the archive  "read" {messageId, partner: its to}: the
//                           account read that message on an earlier install
//   <message type='error'>  "message.failed" {messageId, to}: the server could not
//                           deliver it (no such account, or one that blocked us)
//   presence subscribe      "buddy.request", unless it answers our own request
//   roster push             "buddies.changed"
//   <conflict/> stream end  "kicked" (another sign-in replaced this session)
//   after each sign-in      every bookmarked room entered without history and
//                           its archive (XEP-0313 at the room) read after the
//                           position kept; a room gone or refusing answers
//                           "group.left" (destroyed, removed)
//   <message type='groupchat'>  "message" with isGroup: the sender is the
//                           occupant's real address from its presence, and
//                           must be a member; otherwise dropped
//   room invitation         (live or from the archive) the room entered, then
//                           "group.invited" (or "groups.changed" when it
//                           answers an application)
//   own presence from a room unavailable with <destroy/> "group.left"
//                           destroyed; 301/307/321/322 or an affiliation
//                           taken away "group.left" removed
//   subject change or another member's affiliation change  "group.updated"
//   <apply/>, <refused/>    "group.application" (only at the owner),
//                           "group.refused" (only from the owner applied to)
//   lost connection         "connection" {connected: false}; reconnection
//                           with a doubling pause, then {connected: true},
//                           "buddies.changed", the outbox, the archive and
//                           the rooms.
//
// Thread-safe; signIn, upload, download and the group calls that need the
// server's answer wait on the network (bounded); every other call answers at
// once.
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
