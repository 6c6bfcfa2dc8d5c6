// The account's groups as rooms of the server's multi-user chat service: a
// group is the persistent room named by the group id, the account enters it
// with its name as nickname, its occupants are the room's owner and members
// (affiliations, not who is present), its bans the outcasts. The rooms the
// account belongs to are kept as bookmarks in the server's private storage,
// so that a new install finds them; additions made while the account was away
// reach it as the room's invitation, kept in the account's archive. Every
// room is entered, without history, on each connection; missed messages come
// from the room's archive after a position kept per room. Ignored and blocked
// groups, pending applications and the archive positions are the account's
// own, kept in `stateFile`. Group messages wait in `outboxFile` until the
// room answers a ping sent after them; those written while the room is not
// entered go once it is entered again, after a reconnection or a restart.
//
// Who sent a group message is the occupant's real address as the room tells
// it (rooms are not anonymous); a message of an occupant whose address is not
// known is dropped.
//
// Owned by XmppSession. The receive* and link* operations run on the link's
// thread and never wait; call() and sendMessage() run on any other thread and
// wait on the server where the answer needs it. Thread-safe.
#pragma once

#include "platform/core/Json.h"
#include "platform/im/ImError.h"
#include "platform/im/ImGroup.h"
#include "platform/im/xmpp/XmppLink.h"
#include "platform/im/xmpp/XmppOutbox.h"
#include "platform/im/xmpp/XmppRoomConfig.h"
#include "platform/im/xmpp/XmppSettings.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qzv {

class XmppGroups {
 public:
  using Deliver = std::function<void(std::string_view event, const Json& payload)>;
  // Sends an iq and waits for its answer, read on the link's thread.
  using Ask = std::function<ImFailure(const std::string& id, std::string xml,
                                      std::function<ImFailure(xmppxml::Stanza*)> read)>;

  // Whether the account blocked that member.
  using Blocks = std::function<bool(const ImUserName& name)>;

  XmppGroups(XmppLink& link, const XmppSettings& settings, ImUserName account, std::filesystem::path stateFile,
             const std::filesystem::path& outboxFile, Deliver deliver, Ask ask, Blocks blocks);
  XmppGroups(const XmppGroups&) = delete;
  XmppGroups& operator=(const XmppGroups&) = delete;

  // Link thread. Reads the bookmarks, then calls `ready` and enters every room.
  void linkUp(std::function<void()> ready);
  void linkDown();
  // Each takes what belongs to groups (a room's stanzas and invitations) and
  // answers whether it did.
  bool receiveMessage(xmppxml::Stanza* message, bool fromArchive);
  bool receivePresence(xmppxml::Stanza* presence);
  bool receiveArchived(xmppxml::Stanza* message);
  // The same for an application or its answer, from an account of the
  // domain that the caller checked.
  bool receiveNotice(xmppxml::Stanza* message);

  // True for the "groups.*" and "group.*" calls.
  static bool handles(std::string_view method);
  ImResult<Json> call(std::string_view method, const Json& params);
  // message.send of a group message: the account must be in the group.
  ImResult<Json> sendMessage(const Json& params);

 private:
  struct View {
    xmpproom::RoomInfo info;
    std::vector<ImUserName> occupants;  // owner first
    bool listed = false;                // the room listed its members to this account
    std::vector<ImUserName> bans;
  };
  // What entering a room came to.
  enum class Entry { entered, created, gone, refused, banned, failed };
  struct Entered {
    Entry entry = Entry::failed;
    std::string affiliation;
  };
  struct Room {
    bool present = false;
    std::map<std::string, ImUserName> nicks;          // present occupant -> real account
    std::map<ImUserName, std::string> affiliations;   // as the room's presences told
    std::optional<View> view;                         // as last read
    std::vector<std::function<void(const Entered&)>> waiting;
  };
  struct Application {
    std::string groupName;
    std::string reason;
  };
  using Call = ImResult<Json> (XmppGroups::*)(const Json& params);
  struct Owned {
    ImGroupId id;
    View view;
  };

  // Calls (XmppGroupCalls.cpp).
  ImResult<Json> mine(const Json& params);
  ImResult<Json> publicGroups(const Json& params);
  ImResult<Json> ignoredList(const Json& params);
  ImResult<Json> info(const Json& params);
  ImResult<Json> create(const Json& params);
  ImResult<Json> join(const Json& params);
  ImResult<Json> apply(const Json& params);
  ImResult<Json> acceptApplication(const Json& params);
  ImResult<Json> rejectApplication(const Json& params);
  ImResult<Json> rejectInvitation(const Json& params);
  ImResult<Json> addOccupants(const Json& params);
  ImResult<Json> removeOccupants(const Json& params);
  ImResult<Json> ban(const Json& params);
  ImResult<Json> unban(const Json& params);
  ImResult<Json> bans(const Json& params);
  ImResult<Json> destroy(const Json& params);
  ImResult<Json> leave(const Json& params);
  ImResult<Json> changeSubject(const Json& params);
  ImResult<Json> ignorePush(const Json& params);
  ImResult<Json> block(const Json& params);
  ImResult<Json> unblock(const Json& params);

  // The group of params["groupId"] read with its members; denied unless the
  // account owns it.
  ImResult<Owned> owned(const Json& params);
  // The reply of a change: the group read again.
  ImResult<Json> changed(const ImGroupId& id);
  // The owner sets the affiliation of params["names"], each passing `check`.
  ImResult<Json> changeAffiliations(const Json& params, const std::string& affiliation,
                                    const std::function<ImFailure(const View&, const ImUserName&)>& check);
  // The room's configuration and, with `members`, its members and bans (the
  // owner's, or anyone's the room lets list them). Link thread for `done`.
  void fetchRoom(const ImGroupId& id, bool members, std::function<void(ImResult<View>)> done);
  ImResult<View> fetchRoomAndWait(const ImGroupId& id, bool members);
  // Enters the room; `done` gets the room's answer (link thread).
  void enter(const ImGroupId& id, std::function<void(const Entered&)> done);
  Entered enterAndWait(const ImGroupId& id);
  void exitRoom(const ImGroupId& id);
  // Sets the affiliation of `names` and waits for the room's answer.
  ImFailure setAffiliation(const ImGroupId& id, const std::vector<ImUserName>& names, const std::string& affiliation);
  // Ends the own membership (a room registration removed) and leaves the room.
  void resign(const ImGroupId& id, bool wait, ImFailure* failure);
  void sendInvitation(const ImGroupId& id, const ImUserName& to, const std::string& reason, bool accepted);

  // Link thread.
  void enterKnown(const ImGroupId& id);
  // A room that entering made anew (the group was gone): destroyed again.
  void discardRoom(const ImGroupId& id);
  void receiveInvitation(xmppxml::Stanza* message, xmppxml::Stanza* invite);
  void receiveGroupchat(xmppxml::Stanza* message);
  void fetchArchive(const ImGroupId& id, const std::string& after);
  void deliverGroupMessage(const ImGroupId& id, xmppxml::Stanza* message, const ImUserName& sender, bool archived,
                           std::int64_t stampMs);
  void settleEntry(const ImGroupId& id, const Entered& outcome);
  // Pings the room after the group's messages in the outbox; its answer
  // confirms them. One ping a room at a time.
  void confirmOutbox(const ImGroupId& id);
  // The account is no longer in the group: forgotten, and "group.left".
  void lost(const ImGroupId& id, ImGroupLeaveReason reason);

  std::string roomJid(const ImGroupId& id) const { return id.text() + "@" + conference_; }
  std::string jidOf(const ImUserName& name) const { return name.text() + "@" + settings_.domain; }
  bool isKnown(const ImGroupId& id) const;
  // The group's wire form as this account sees it.
  Json wire(const ImGroupId& id, const View& view, bool withOccupants) const;
  Json lastWire(const ImGroupId& id) const;
  std::optional<View> cachedView(const ImGroupId& id) const;
  // The group as last read in this session, else read now.
  ImResult<View> knownView(const ImGroupId& id);
  void keepView(const ImGroupId& id, const View& view);
  void addBookmark(const ImGroupId& id);
  void dropBookmark(const ImGroupId& id);
  void saveBookmarks();  // under mutex_
  void saveState();      // under mutex_

  XmppLink& link_;
  const XmppSettings& settings_;
  ImUserName account_;
  std::string conference_;
  std::filesystem::path stateFile_;
  Deliver deliver_;
  Ask ask_;
  Blocks blocks_;

  mutable std::mutex mutex_;  // guards everything below
  std::set<ImGroupId> bookmarks_;
  std::map<ImGroupId, Room> rooms_;
  std::set<ImGroupId> ignored_;
  std::set<ImGroupId> blocked_;
  std::map<ImGroupId, std::string> positions_;  // room archive: last message read
  std::map<std::pair<ImGroupId, ImUserName>, Application> applications_;  // to this account's groups
  std::map<ImGroupId, ImUserName> applied_;  // applications of this account: the owner asked
  XmppOutbox outbox_;                         // entries addressed by group id
  std::set<ImGroupId> confirming_;            // rooms pinged for the outbox
};

}  // namespace qzv
