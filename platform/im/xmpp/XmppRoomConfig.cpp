/*
 * Translates between a RoomInfo and the XML of a chat room, in both directions. The form builders
 * write the style as several independent room options and pack owner, member limit and subject as
 * JSON into the room's name. readDiscoInfo collects the matching features and fields from a
 * discovery answer and works the style out from them. The two sides must therefore change
 * together: an option written differently would read back as another style. The error functions
 * reduce a refused request to one error code.
 */
#include "platform/im/xmpp/XmppRoomConfig.h"

#include "platform/core/Json.h"
#include "platform/im/xmpp/StropheLibrary.h"

#include <cstring>

namespace qzv::xmpproom {

using namespace xmppxml;

namespace {

// Both written in the form and looked for in the discovery answer, so the two uses share this one
// spelling.
constexpr const char* allowMemberInvites = "{http://prosody.im/protocol/muc}roomconfig_allowmemberinvites";

std::string field(const std::string& var, const std::string& value) {
  return "<field var='" + escape(var) + "'><value>" + escape(value) + "</value></field>";
}

const char* flag(bool on) { return on ? "1" : "0"; }

// Data forms allow both spellings of a true boolean; anything else, an empty value included, is
// false.
bool isTrue(const std::string& value) { return value == "1" || value == "true"; }


std::string titleField(const RoomInfo& info) {
  return field("muc#roomconfig_roomname",
               toJsonText(Json{{"owner", info.owner.text()}, {"maxUsers", info.maxUsers}, {"subject", info.subject}}));
}

const char* formStart = "<x xmlns='jabber:x:data' type='submit'><field var='FORM_TYPE'>"
                        "<value>http://jabber.org/protocol/muc#roomconfig</value></field>";

}  // namespace

// The name field holds the whole record, so `info` needs the current owner and member limit even
// when only the subject changes; otherwise they would be overwritten.
std::string titleForm(const RoomInfo& info) { return formStart + titleField(info) + "</x>"; }

std::string configForm(const RoomInfo& info) {
  // Each style but the open one restricts entry to members. privateMemberCanInvite, for example,
  // gives membersonly 1 and allowmemberinvites 1.
  bool membersOnly = info.style != ImGroupStyle::publicOpenJoin;
  std::string form = formStart + titleField(info);
  form += field("muc#roomconfig_roomdesc", info.description);
  form += field("muc#roomconfig_persistentroom", "1");
  form += field("muc#roomconfig_publicroom", flag(isPublicStyle(info.style)));
  form += field("muc#roomconfig_membersonly", flag(membersOnly));
  form += field(allowMemberInvites, flag(info.style == ImGroupStyle::privateMemberCanInvite));
  // Lets all occupants see each other's real addresses, not just the nicknames.
  form += field("muc#roomconfig_whois", "anyone");
  form += field("muc#roomconfig_changesubject", "0");
  form += field("muc#roomconfig_moderatedroom", "0");
  form += field("muc#roomconfig_historylength", "0");
  return form + "</x>";
}

std::optional<RoomInfo> readDiscoInfo(Stanza* query) {
  if (!query) return std::nullopt;
  bool isPublic = false, membersOnly = false, memberInvites = false;
  std::string title;
  RoomInfo info;
  // Features, identity and form may come in any order, so the loop only gathers and the style is
  // decided after it.
  for (Stanza* item = strophe().xmpp_stanza_get_children(query); item; item = strophe().xmpp_stanza_get_next(item)) {
    if (named(item, "feature")) {
      std::string var = attribute(item, "var");
      if (var == "muc_public") isPublic = true;
      if (var == "muc_membersonly") membersOnly = true;
    } else if (named(item, "identity") && attribute(item, "category") == "conference") {
      title = attribute(item, "name");
    } else if (named(item, "x")) {
      for (Stanza* entry = strophe().xmpp_stanza_get_children(item); entry; entry = strophe().xmpp_stanza_get_next(entry)) {
        if (!named(entry, "field")) continue;
        std::string var = attribute(entry, "var");
        std::string value = text(child(entry, "value"));
        if (var == "muc#roominfo_description") info.description = value;
        if (var == allowMemberInvites) memberInvites = isTrue(value);
      }
    }
  }
  // A room made by another client has an ordinary name, which fails here or at the owner and limit
  // checks below.
  auto record = parseJson(title);
  if (!record || !record->is_object()) return std::nullopt;
  info.owner = ImUserName(textAt(*record, "owner"));
  info.subject = textAt(*record, "subject");
  auto maxUsers = intAt(*record, "maxUsers");
  if (!info.owner.isValid() || !maxUsers || *maxUsers < 1) return std::nullopt;
  info.maxUsers = static_cast<int>(*maxUsers);
  // The order matters. Without the members-only feature the room is open, whatever else it
  // reports; among members-only rooms, being public outranks member invitations. Members-only, not
  // public and invitations "1" gives privateMemberCanInvite.
  if (!membersOnly) info.style = ImGroupStyle::publicOpenJoin;
  else if (isPublic) info.style = ImGroupStyle::publicJoinNeedApproval;
  else if (memberInvites) info.style = ImGroupStyle::privateMemberCanInvite;
  else info.style = ImGroupStyle::privateOnlyOwnerInvite;
  return info;
}

std::string errorCondition(Stanza* reply) {
  Stanza* error = child(reply, "error");
  for (Stanza* item = error ? strophe().xmpp_stanza_get_children(error) : nullptr; item; item = strophe().xmpp_stanza_get_next(item)) {
    const char* name = strophe().xmpp_stanza_get_name(item);
    // Skips whitespace between elements and the human-readable <text>, so that the first remaining
    // element names the condition, wherever the text stands.
    if (name && strophe().xmpp_stanza_is_tag(item) && std::strcmp(name, "text") != 0) return name;
  }
  return {};
}

ImError roomError(Stanza* reply) {
  if (!reply) return ImError::make(ImErrorCode::transferFailed, "the server did not answer");
  std::string cause = errorCondition(reply);
  if (cause == "item-not-found" || cause == "gone") return ImError::make(ImErrorCode::noSuchGroup, "no such group");
  if (cause == "forbidden" || cause == "not-allowed" || cause == "registration-required")
    return ImError::make(ImErrorCode::permissionDenied, "the group does not allow that");
  if (cause == "conflict") return ImError::make(ImErrorCode::alreadyExists, "already in the group");
  // Conditions not listed end here, as does an answer without one, whose cause is empty.
  return ImError::make(ImErrorCode::transferFailed, "the group's server refused: " + cause);
}

}  // namespace qzv::xmpproom
