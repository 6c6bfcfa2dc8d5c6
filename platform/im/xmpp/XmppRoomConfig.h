// A group as its room at the multi-user chat service keeps it: the four group
// styles written as the room's configuration (members-only, listed, member
// invitations) and read back from what the room tells anyone who asks
// (service discovery): the description, and the subject, the owner and the
// member limit as a small record in the room's title (the room's own subject
// is not told to strangers). Stateless; any
// thread.
#pragma once

#include "platform/im/ImError.h"
#include "platform/im/ImGroup.h"
#include "platform/im/xmpp/XmppXml.h"

#include <optional>
#include <string>

namespace qzv::xmpproom {

inline constexpr const char* mucNs = "http://jabber.org/protocol/muc";
inline constexpr const char* userNs = "http://jabber.org/protocol/muc#user";
inline constexpr const char* adminNs = "http://jabber.org/protocol/muc#admin";
inline constexpr const char* ownerNs = "http://jabber.org/protocol/muc#owner";
inline constexpr const char* discoInfoNs = "http://jabber.org/protocol/disco#info";
inline constexpr const char* discoItemsNs = "http://jabber.org/protocol/disco#items";
inline constexpr const char* groupNs = "urn:qzv:im:group";

struct RoomInfo {
  ImGroupStyle style = ImGroupStyle::privateOnlyOwnerInvite;
  std::string subject;
  std::string description;
  ImUserName owner;
  int maxUsers = 0;
};

// The submitted configuration form (jabber:x:data) of a room for `info`: a
// persistent, non-anonymous room whose subject only its owner changes.
std::string configForm(const RoomInfo& info);

// The form that changes the title record alone (a new subject).
std::string titleForm(const RoomInfo& info);

// The room of a disco#info answer (its <query/>), or nullopt when it is no
// room of this client's kind.
std::optional<RoomInfo> readDiscoInfo(xmppxml::Stanza* query);

// What a room's error answer (or none, null) means: noSuchGroup,
// permissionDenied, alreadyExists or transferFailed.
ImError roomError(xmppxml::Stanza* reply);
// The condition of an error answer ("forbidden", ...), empty for none.
std::string errorCondition(xmppxml::Stanza* reply);

}  // namespace qzv::xmpproom
