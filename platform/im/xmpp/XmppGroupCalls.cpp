/*
 * Answers the client's group requests by working on XMPP rooms. call finds the method by name; a
 * typical method reads its parameters, checks them against a view of the room, sends its stanzas
 * and returns the group in wire form or an error. Methods for the owner alone mostly start with
 * owned, and those that change members mostly end with changed, which fetches the room again.
 * mutex_ guards the records kept here, such as bookmarks, applications and the outbox; it is held
 * in short blocks and released before a method waits for the server.
 */
#include "platform/im/ImCrypto.h"
#include "platform/im/ImJsonCodec.h"
#include "platform/im/ImServiceParams.h"
#include "platform/im/xmpp/StropheLibrary.h"
#include "platform/im/xmpp/XmppGroups.h"
#include "platform/im/xmpp/XmppMessageCodec.h"

#include <algorithm>

namespace qzv {

using namespace xmppxml;
using namespace xmpproom;

namespace {

ImError denied(std::string text) { return ImError::make(ImErrorCode::permissionDenied, std::move(text)); }

bool contains(const std::vector<ImUserName>& list, const ImUserName& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Turns a reply into the outcome of a request and is handed to ask_ as the reader of replies. A
// missing reply counts as a failure too and is left to roomError to describe.
ImFailure answered(Stanza* reply) {
  if (reply && attribute(reply, "type") == "result") return std::nullopt;
  return roomError(reply);
}

// The names newcomers would not fit: a banned one, or more than the group takes.
ImFailure checkNewcomers(const xmpproom::RoomInfo& info, const std::vector<ImUserName>& occupants,
                         const std::vector<ImUserName>& bans, const std::vector<ImUserName>& names) {
  // Names already in the group take no new place. With room for 200 and 198 occupants, three names
  // of which one is already in make 198 + 2 = 200 and pass; one more newcomer gives groupFull. A
  // banned name is refused whether or not there is room.
  std::size_t added = 0;
  for (const auto& name : names) {
    if (contains(bans, name)) return ImError::make(ImErrorCode::blocked, name.text() + " is banned from the group");
    if (!contains(occupants, name)) ++added;
  }
  if (occupants.size() + added > static_cast<std::size_t>(info.maxUsers))
    return ImError::make(ImErrorCode::groupFull, "the group is full");
  return std::nullopt;
}

}  // namespace

bool XmppGroups::handles(std::string_view method) {
  // A method shorter than the prefix merely compares unequal, since substr stops at the end of the
  // text.
  return method.substr(0, 6) == "group." || method.substr(0, 7) == "groups.";
}

ImResult<Json> XmppGroups::call(std::string_view method, const Json& params) {
  // A method that handles accepts but that has no entry here is answered with invalidInput, so a
  // new one needs its line in this table.
  static const std::pair<std::string_view, Call> calls[] = {
      {"groups.mine", &XmppGroups::mine},
      {"groups.public", &XmppGroups::publicGroups},
      {"groups.ignored", &XmppGroups::ignoredList},
      {"group.info", &XmppGroups::info},
      {"group.create", &XmppGroups::create},
      {"group.join", &XmppGroups::join},
      {"group.apply", &XmppGroups::apply},
      {"group.acceptApplication", &XmppGroups::acceptApplication},
      {"group.rejectApplication", &XmppGroups::rejectApplication},
      {"group.rejectInvitation", &XmppGroups::rejectInvitation},
      {"group.addOccupants", &XmppGroups::addOccupants},
      {"group.removeOccupants", &XmppGroups::removeOccupants},
      {"group.ban", &XmppGroups::ban},
      {"group.unban", &XmppGroups::unban},
      {"group.bans", &XmppGroups::bans},
      {"group.destroy", &XmppGroups::destroy},
      {"group.leave", &XmppGroups::leave},
      {"group.subject", &XmppGroups::changeSubject},
      {"group.ignorePush", &XmppGroups::ignorePush},
      {"group.block", &XmppGroups::block},
      {"group.unblock", &XmppGroups::unblock},
  };
  for (const auto& [name, handler] : calls)
    if (name == method) return (this->*handler)(params);
  return ImError::make(ImErrorCode::invalidInput, "unknown method " + std::string(method));
}

// ---- Affiliations, invitations, membership

ImFailure XmppGroups::setAffiliation(const ImGroupId& id, const std::vector<ImUserName>& names,
                                     const std::string& affiliation) {
  // The id is made first because it goes both into the stanza and to ask_, which matches the reply
  // by it. All names travel in one request and share one answer. `affiliation` is not escaped:
  // callers pass fixed words such as "member" or "outcast".
  std::string ask = link_.newId();
  std::string xml = "<iq type='set' id='" + ask + "' to='" + escape(roomJid(id)) + "'><query xmlns='" + adminNs + "'>";
  for (const auto& name : names)
    xml += "<item affiliation='" + affiliation + "' jid='" + escape(jidOf(name)) + "'/>";
  return ask_(ask, xml + "</query></iq>", answered);
}

void XmppGroups::sendInvitation(const ImGroupId& id, const ImUserName& to, const std::string& reason, bool accepted) {
  // The room passes the invitation on, and no reply is awaited. The extra `accepted` element is
  // added only by acceptApplication, which sets it apart from an invitation nobody asked for.
  link_.send("<message to='" + escape(roomJid(id)) + "' id='" + link_.newId() + "'><x xmlns='" + userNs +
             "'><invite to='" + escape(jidOf(to)) + "'><reason>" + escape(reason) + "</reason></invite></x>" +
             (accepted ? std::string("<accepted xmlns='") + groupNs + "'/>" : std::string()) + "</message>");
}

// With `wait`, `failure` must point to a value: it receives the outcome, and a refusal puts the
// bookmark back and leaves the account in the room. Without it the reply is ignored and `failure`
// is not touched, so rejectInvitation may pass null.
void XmppGroups::resign(const ImGroupId& id, bool wait, ImFailure* failure) {
  std::string ask = link_.newId();
  std::string xml = "<iq type='set' id='" + ask + "' to='" + escape(roomJid(id)) +
                    "'><query xmlns='jabber:iq:register'><remove/></query></iq>";
  // Forgotten first: the room's report of the own departure is no news.
  dropBookmark(id);
  if (wait) {
    *failure = ask_(ask, xml, answered);
    if (*failure) return addBookmark(id);
  } else {
    link_.ask(ask, xml, [](Stanza*) {});
  }
  exitRoom(id);
}

// ---- Lists

ImResult<Json> XmppGroups::mine(const Json&) {
  // Copied under the lock, because each fetch below waits for the server and must not hold mutex_
  // meanwhile.
  std::set<ImGroupId> rooms;
  {
    std::lock_guard lock(mutex_);
    rooms = bookmarks_;
  }
  Json list = Json::array();
  for (const auto& id : rooms) {
    auto view = fetchRoomAndWait(id, true);
    // A failed transfer ends the whole call, so that a broken connection is not mistaken for a
    // short list. A room that fails for another reason is just left out.
    if (view) list.push_back(wire(id, view.value(), true));
    else if (view.error().code == ImErrorCode::transferFailed) return view.error();
  }
  return Json{{"groups", list}};
}

ImResult<Json> XmppGroups::publicGroups(const Json&) {
  // The reply's handler only collects ids. The rooms are fetched after it has returned, as each
  // fetch is a request of its own.
  std::vector<ImGroupId> rooms;
  std::string ask = link_.newId();
  auto failure = ask_(ask, "<iq type='get' id='" + ask + "' to='" + escape(conference_) + "'><query xmlns='" +
                               discoItemsNs + "'/></iq>",
                      [&](Stanza* reply) -> ImFailure {
                        if (auto refused = answered(reply)) return refused;
                        for (Stanza* item = strophe().xmpp_stanza_get_children(child(reply, "query", discoItemsNs)); item;
                             item = strophe().xmpp_stanza_get_next(item)) {
                          std::string jid = attribute(item, "jid");
                          // Entries on another domain, or with a room name that is no safe token,
                          // are skipped, as the name becomes a group id.
                          if (domain(jid) == conference_ && isSafeImToken(node(jid))) rooms.emplace_back(node(jid));
                        }
                        return std::nullopt;
                      });
  if (failure) return *failure;
  Json list = Json::array();
  for (const auto& id : rooms) {
    auto view = fetchRoomAndWait(id, false);
    // Unlike in mine, a room that cannot be fetched is skipped whatever the reason.
    if (view && isPublicStyle(view.value().info.style)) list.push_back(wire(id, view.value(), false));
  }
  return Json{{"groups", list}};
}

ImResult<Json> XmppGroups::ignoredList(const Json&) {
  std::lock_guard lock(mutex_);
  return Json{{"ignored", imjson::idsToWire(std::vector<ImGroupId>(ignored_.begin(), ignored_.end()))}};
}

// ---- One group

ImResult<Json> XmppGroups::info(const Json& params) {
  auto id = imparams::group(params, "groupId");
  auto withOccupants = imparams::flag(params, "occupants");
  if (!id) return id.error();
  if (!withOccupants) return withOccupants.error();
  auto view = fetchRoomAndWait(id.value(), true);
  if (!view) return view.error();
  // The occupants are fetched even when the caller did not ask for them, since they decide whether
  // a private group may be shown at all.
  bool member = contains(view.value().occupants, account_);
  if (!isPublicStyle(view.value().info.style) && !member) return denied("the group is private");
  return Json{{"group", wire(id.value(), view.value(), withOccupants.value())}};
}

ImResult<Json> XmppGroups::create(const Json& params) {
  auto draft = imparams::groupDraft(params);
  if (!draft) return draft.error();
  // The view is put together here instead of being fetched, with the creator as owner and first
  // occupant.
  View view;
  view.info = RoomInfo{draft.value().style, draft.value().subject, draft.value().description, account_,
                       settings_.maxGroupUsers};
  view.occupants = {account_};
  view.listed = true;
  std::vector<ImUserName> invited;
  // Drops the creator and repeated names, so that checkNewcomers counts each invitee once: account
  // a inviting a, b, b leaves just b.
  for (const auto& name : draft.value().invitees)
    if (name != account_ && !contains(invited, name)) invited.push_back(name);
  for (const auto& name : invited)
    if (blocks_(name)) return ImError::make(ImErrorCode::blocked, name.text() + " cannot be invited");
  // The last of the checks that need no server; a request refused up to here leaves no room
  // behind.
  if (auto full = checkNewcomers(view.info, view.occupants, {}, invited)) return *full;

  ImGroupId id(imcrypto::randomHex(16));
  Entered entered = enterAndWait(id);
  // Only a room made by this very entry will do. An entry into an existing room means the id was
  // taken, so the account leaves it again and the call fails.
  if (entered.entry != Entry::created) {
    if (entered.entry == Entry::entered) exitRoom(id);
    return ImError::make(ImErrorCode::transferFailed, "the group could not be made");
  }
  // A new room stays locked until its owner submits a configuration, so this must come before the
  // subject, the members and the invitations.
  std::string ask = link_.newId();
  if (auto failure = ask_(ask, "<iq type='set' id='" + ask + "' to='" + escape(roomJid(id)) + "'><query xmlns='" +
                                   ownerNs + "'>" + configForm(view.info) + "</query></iq>",
                          answered))
    return *failure;
  link_.send("<message type='groupchat' to='" + escape(roomJid(id)) + "' id='" + link_.newId() + "'><subject>" +
             escape(draft.value().subject) + "</subject></message>");
  // Membership is granted before the invitations go out, so that an invitee who answers at once is
  // let in.
  if (!invited.empty())
    if (auto failure = setAffiliation(id, invited, "member")) return *failure;
  for (const auto& name : invited) sendInvitation(id, name, draft.value().welcomeMessage, false);
  // Invitees are shown as occupants from now on, though none of them has entered yet.
  view.occupants.insert(view.occupants.end(), invited.begin(), invited.end());
  // Reached only when the requests above succeeded, so a creation that fails halfway adds no
  // bookmark.
  addBookmark(id);
  keepView(id, view);
  return Json{{"group", wire(id, view, true)}};
}

ImResult<Json> XmppGroups::join(const Json& params) {
  auto id = imparams::group(params, "groupId");
  if (!id) return id.error();
  auto view = fetchRoomAndWait(id.value(), true);
  if (!view) return view.error();
  if (view.value().info.style != ImGroupStyle::publicOpenJoin) return denied("the group does not take members at once");
  // For a group already known, registration and entry are skipped and the view just fetched is the
  // answer, so joining twice does no harm.
  if (!isKnown(id.value())) {
    // Registering with the room makes the account a member; the room refuses the banned.
    std::string ask = link_.newId();
    auto failure = ask_(ask,
                        "<iq type='set' id='" + ask + "' to='" + escape(roomJid(id.value())) +
                            "'><query xmlns='jabber:iq:register'><x xmlns='jabber:x:data' type='submit'>"
                            "<field var='FORM_TYPE'><value>http://jabber.org/protocol/muc#register</value></field>"
                            "<field var='muc#register_roomnick'><value>" +
                            escape(account_.text()) + "</value></field></x></query></iq>",
                        answered);
    // Being refused permission to register is reported as blocked, the code apply also uses for a
    // banned account.
    if (failure && failure->code == ImErrorCode::permissionDenied)
      return ImError::make(ImErrorCode::blocked, "banned from the group");
    if (failure) return *failure;
    Entered entered = enterAndWait(id.value());
    if (entered.entry != Entry::entered) return ImError::make(ImErrorCode::transferFailed, "the group was not entered");
    addBookmark(id.value());
    // Fetched again, because the first view dates from before the account was a member.
    view = fetchRoomAndWait(id.value(), true);
    if (!view) return view.error();
  }
  return Json{{"group", wire(id.value(), view.value(), true)}};
}

ImResult<Json> XmppGroups::apply(const Json& params) {
  auto id = imparams::group(params, "groupId");
  auto message = imparams::text(params, "message");
  if (!id) return id.error();
  if (!message) return message.error();
  auto view = fetchRoomAndWait(id.value(), true);
  if (!view) return view.error();
  const RoomInfo& info = view.value().info;
  if (info.style != ImGroupStyle::publicJoinNeedApproval) return denied("the group takes no applications");
  if (contains(view.value().occupants, account_) || isKnown(id.value()))
    return ImError::make(ImErrorCode::alreadyExists, "already an occupant of the group");
  // The room refuses a non-member at the door, and a banned one as forbidden.
  Entered entered = enterAndWait(id.value());
  if (entered.entry == Entry::banned) return ImError::make(ImErrorCode::blocked, "banned from the group");
  // A refusal is the answer hoped for here: it shows that the room exists, keeps non-members out
  // and has not banned the account. If the room lets the account in after all, it is left again
  // and the application fails.
  if (entered.entry != Entry::refused) {
    if (entered.entry == Entry::entered) exitRoom(id.value());
    return ImError::make(ImErrorCode::transferFailed, "the group did not answer as expected");
  }
  {
    // The attempted entry left no membership, so its room record is dropped. The application is
    // recorded before the message is sent, so that an answer cannot arrive ahead of it.
    std::lock_guard lock(mutex_);
    rooms_.erase(id.value());
    applied_[id.value()] = info.owner;
    saveState();
  }
  // Goes to the owner's own address, as a non-member cannot speak in the room. The body is for
  // clients that show plain text, `apply` carries the data, and the hint asks servers to store the
  // message for an owner who is offline.
  link_.send("<message to='" + escape(jidOf(info.owner)) + "' id='" + link_.newId() + "'><body>" +
             escape(account_.text() + " asks to join " + info.subject) + "</body><apply xmlns='" + groupNs +
             "' group='" + escape(id.value().text()) + "' name='" + escape(info.subject) + "'>" +
             escape(message.value()) + "</apply><store xmlns='urn:xmpp:hints'/></message>");
  // The occupants are withheld, since the applicant is not a member.
  return Json{{"group", wire(id.value(), view.value(), false)}};
}

ImResult<Json> XmppGroups::acceptApplication(const Json& params) {
  auto found = owned(params);
  auto applicant = imparams::name(params, "applicant");
  if (!found) return found.error();
  if (!applicant) return applicant.error();
  const ImGroupId& id = found.value().id;
  const View& view = found.value().view;
  {
    // Only looked up here. The record is erased after the room has granted membership, so if the
    // room is full or the request fails the owner can accept again later.
    std::lock_guard lock(mutex_);
    if (!applications_.count({id, applicant.value()}))
      return ImError::make(ImErrorCode::noSuchRequest, "no application of " + applicant.value().text());
  }
  if (auto refused = checkNewcomers(view.info, view.occupants, view.bans, {applicant.value()}))
    return *refused;
  // Membership comes before the invitation, for otherwise the room could turn the applicant away.
  if (auto failure = setAffiliation(id, {applicant.value()}, "member")) return *failure;
  sendInvitation(id, applicant.value(), "", true);
  {
    std::lock_guard lock(mutex_);
    applications_.erase({id, applicant.value()});
    saveState();
  }
  return changed(id);
}

ImResult<Json> XmppGroups::rejectApplication(const Json& params) {
  auto found = owned(params);
  auto applicant = imparams::name(params, "applicant");
  auto reason = imparams::text(params, "reason");
  if (!found) return found.error();
  if (!applicant) return applicant.error();
  const ImGroupId& id = found.value().id;
  if (!reason) return reason.error();
  {
    std::lock_guard lock(mutex_);
    // erase doubles as the check: it returns 0 when there was no such application. The lock makes
    // finding and removing one step, so an application is rejected once.
    if (!applications_.erase({id, applicant.value()}))
      return ImError::make(ImErrorCode::noSuchRequest, "no application of " + applicant.value().text());
    saveState();
  }
  const std::string& name = found.value().view.info.subject;
  // Sent straight to the applicant, who is not in the room. No reply is awaited, and the
  // application is already gone from the records.
  link_.send("<message to='" + escape(jidOf(applicant.value())) + "' id='" + link_.newId() + "'><body>" +
             escape(name + ": " + reason.value()) + "</body><refused xmlns='" + groupNs + "' group='" +
             escape(id.text()) + "' name='" + escape(name) + "'>" + escape(reason.value()) +
             "</refused><store xmlns='urn:xmpp:hints'/></message>");
  return Json::object();
}

ImResult<Json> XmppGroups::rejectInvitation(const Json& params) {
  auto id = imparams::group(params, "groupId");
  if (!id) return id.error();
  // An invited account already counts the group among its known ones, so an unknown group means
  // there is no invitation to decline.
  if (!isKnown(id.value())) return ImError::make(ImErrorCode::noSuchRequest, "not invited to the group");
  auto view = knownView(id.value());
  if (!view) return view.error();
  if (view.value().info.owner == account_) return denied("the owner cannot decline the group");
  // Declining is the same as giving up membership; the call answers without waiting for the room.
  resign(id.value(), false, nullptr);
  return Json::object();
}

ImResult<Json> XmppGroups::addOccupants(const Json& params) {
  auto id = imparams::group(params, "groupId");
  auto names = imparams::names(params, "names");
  auto welcome = imparams::text(params, "welcome");
  if (!id) return id.error();
  if (!names) return names.error();
  if (!welcome) return welcome.error();
  auto view = fetchRoomAndWait(id.value(), true);
  if (!view) return view.error();
  const RoomInfo& info = view.value().info;
  bool owner = info.owner == account_;
  // Being an occupant is enough only in groups of the style privateMemberCanInvite; in the other
  // styles the owner alone adds people.
  bool mayAdd = owner || (contains(view.value().occupants, account_) && info.style == ImGroupStyle::privateMemberCanInvite);
  if (!mayAdd) return denied("the group's style does not let this member add occupants");
  if (auto refused = checkNewcomers(info, view.value().occupants, view.value().bans, names.value())) return *refused;
  std::vector<ImUserName> added;
  // Occupants and repeated names are dropped, so nobody is invited twice or invited into a group
  // they are in.
  for (const auto& name : names.value())
    if (!contains(view.value().occupants, name) && !contains(added, name)) added.push_back(name);

  // When every name is already in the group, nothing is sent and the call still succeeds with the
  // current view.
  if (added.empty()) return Json{{"group", wire(id.value(), view.value(), true)}};
  // The owner grants membership; a member's invitation grants it in rooms that let members invite.
  if (owner)
    if (auto failure = setAffiliation(id.value(), added, "member")) return *failure;
  for (const auto& name : added) sendInvitation(id.value(), name, welcome.value(), false);
  return changed(id.value());
}

// The common start of owner-only methods: reads the group id, fetches the room and refuses anyone
// but its owner. It returns the view too, so that callers check names against the same state
// without a second fetch.
ImResult<XmppGroups::Owned> XmppGroups::owned(const Json& params) {
  auto id = imparams::group(params, "groupId");
  if (!id) return id.error();
  auto view = fetchRoomAndWait(id.value(), true);
  if (!view) return view.error();
  if (view.value().info.owner != account_) return denied("only the group's owner may do that");
  return Owned{id.value(), view.value()};
}

// Fetches the room again after a change, so the caller gets what the room now reports and not a
// guess. If that fetch fails the call returns an error although the change has been made.
ImResult<Json> XmppGroups::changed(const ImGroupId& id) {
  auto view = fetchRoomAndWait(id, true);
  if (!view) return view.error();
  return Json{{"group", wire(id, view.value(), true)}};
}

// Shared by removeOccupants, ban and unban, which differ in the affiliation and in the `check` run
// on each name.
ImResult<Json> XmppGroups::changeAffiliations(const Json& params, const std::string& affiliation,
                                              const std::function<ImFailure(const View&, const ImUserName&)>& check) {
  auto found = owned(params);
  if (!found) return found.error();
  auto names = imparams::names(params, "names");
  if (!names) return names.error();
  // Every name is checked before anything is sent, so one refused name stops the whole request and
  // no part of it is carried out.
  for (const auto& name : names.value())
    if (auto refused = check(found.value().view, name)) return *refused;
  if (auto failure = setAffiliation(found.value().id, names.value(), affiliation)) return *failure;
  // A ban also discards the pending applications of the banned, so that they cannot be accepted
  // afterwards.
  if (affiliation == "outcast") {
    std::lock_guard lock(mutex_);
    for (const auto& name : names.value()) applications_.erase({found.value().id, name});
    saveState();
  }
  return changed(found.value().id);
}

ImResult<Json> XmppGroups::removeOccupants(const Json& params) {
  // Affiliation "none" takes membership away without a ban, so the person may join or apply again
  // where the group's style allows it.
  return changeAffiliations(params, "none", [this](const View& view, const ImUserName& name) -> ImFailure {
    if (name == account_) return denied("the owner cannot be removed");
    if (!contains(view.occupants, name)) return ImError::make(ImErrorCode::noSuchUser, name.text() + " is not in the group");
    return std::nullopt;
  });
}

ImResult<Json> XmppGroups::ban(const Json& params) {
  // The view is not consulted: someone who is not in the group can be banned in advance.
  return changeAffiliations(params, "outcast", [this](const View&, const ImUserName& name) -> ImFailure {
    if (name == account_) return denied("the owner cannot be banned");
    return std::nullopt;
  });
}

ImResult<Json> XmppGroups::unban(const Json& params) {
  // Lifting a ban sets "none" and not "member", so the person is free to return but is not put
  // back into the group.
  return changeAffiliations(params, "none", [](const View& view, const ImUserName& name) -> ImFailure {
    if (!contains(view.bans, name)) return ImError::make(ImErrorCode::noSuchUser, name.text() + " is not banned");
    return std::nullopt;
  });
}

ImResult<Json> XmppGroups::bans(const Json& params) {
  auto found = owned(params);
  if (!found) return found.error();
  // Read from the view that owned fetched, so only the owner gets to see the list.
  return Json{{"bans", imjson::idsToWire(found.value().view.bans)}};
}

ImResult<Json> XmppGroups::destroy(const Json& params) {
  auto found = owned(params);
  if (!found) return found.error();
  const ImGroupId& id = found.value().id;
  // Put into wire form first, as the room cannot be fetched once it is destroyed.
  Json shown = wire(id, found.value().view, true);
  std::string ask = link_.newId();
  // As in resign, the group is forgotten before the request, and the bookmark is put back if the
  // server refuses.
  dropBookmark(id);
  if (auto failure = ask_(ask, "<iq type='set' id='" + ask + "' to='" + escape(roomJid(id)) +
                                   "'><query xmlns='" + ownerNs + "'><destroy/></query></iq>",
                          answered)) {
    addBookmark(id);
    return *failure;
  }
  {
    std::lock_guard lock(mutex_);
    rooms_.erase(id);
  }
  return Json{{"group", shown}, {"reason", static_cast<int>(ImGroupLeaveReason::destroyed)}};
}

ImResult<Json> XmppGroups::leave(const Json& params) {
  auto id = imparams::group(params, "groupId");
  if (!id) return id.error();
  auto view = fetchRoomAndWait(id.value(), true);
  if (!view) return view.error();
  if (view.value().info.owner == account_) return denied("the owner destroys the group instead");
  if (!isKnown(id.value())) return ImError::make(ImErrorCode::noSuchUser, "not in the group");
  ImFailure failure;
  // Waits for the room's answer, so a refusal reaches the caller and the group stays bookmarked.
  resign(id.value(), true, &failure);
  if (failure) return *failure;
  auto& occupants = view.value().occupants;
  // The view dates from before the departure, so the own name is taken out by hand. A new fetch
  // could fail, for instance in a private group that no longer admits the account.
  occupants.erase(std::remove(occupants.begin(), occupants.end(), account_), occupants.end());
  return Json{{"group", wire(id.value(), view.value(), true)}, {"reason", static_cast<int>(ImGroupLeaveReason::left)}};
}

// ---- The member's own settings and the subject: answered at once

ImResult<Json> XmppGroups::changeSubject(const Json& params) {
  auto id = imparams::group(params, "groupId");
  auto subject = imparams::text(params, "subject");
  if (!id) return id.error();
  if (!isKnown(id.value())) return denied("not an occupant of the group");
  auto known = knownView(id.value());
  if (!known) return known.error();
  // A copy to edit: the known view keeps the old subject until keepView at the end.
  std::optional<View> view = known.value();
  if (view->info.owner != account_) return denied("only the group's owner may do that");
  if (!subject) return subject.error();
  view->info.subject = subject.value();
  // The title record keeps the subject for anyone who asks; the room's subject
  // then tells those present (the owner alone moderates, so only it may set it).
  std::string ask = link_.newId();
  // Tested before sending because the reply to the request is ignored, so this is where a lost
  // connection gets reported.
  if (!link_.isUp()) return ImError::make(ImErrorCode::transferFailed, "not connected");
  link_.ask(ask, "<iq type='set' id='" + ask + "' to='" + escape(roomJid(id.value())) + "'><query xmlns='" + ownerNs +
                     "'>" + titleForm(view->info) + "</query></iq>",
            [](Stanza*) {});
  link_.send("<message type='groupchat' to='" + escape(roomJid(id.value())) + "' id='" + link_.newId() +
             "'><subject>" + escape(subject.value()) + "</subject></message>");
  // The new subject is kept at once, without waiting for the room to confirm it.
  keepView(id.value(), *view);
  return Json{{"group", wire(id.value(), *view, true)}};
}

ImResult<Json> XmppGroups::ignorePush(const Json& params) {
  auto id = imparams::group(params, "groupId");
  auto ignore = imparams::flag(params, "ignore");
  if (!id) return id.error();
  if (!ignore) return ignore.error();
  if (!isKnown(id.value())) return denied("not an occupant of the group");
  {
    // A setting of this client alone: it is saved and nothing is sent to the room. Setting the
    // same value twice changes nothing.
    std::lock_guard lock(mutex_);
    if (ignore.value()) ignored_.insert(id.value());
    else ignored_.erase(id.value());
    saveState();
  }
  // Called after the block above has ended, as ignoredList locks mutex_ itself. The answer is the
  // whole list, not just this group.
  return ignoredList(params);
}

ImResult<Json> XmppGroups::block(const Json& params) {
  auto id = imparams::group(params, "groupId");
  if (!id) return id.error();
  if (!isKnown(id.value())) return denied("not an occupant of the group");
  auto view = knownView(id.value());
  if (!view) return view.error();
  if (view.value().info.owner == account_) return denied("the owner cannot block the group");
  {
    // Blocking is recorded on this side only: the account stays a member and the room is not told.
    std::lock_guard lock(mutex_);
    blocked_.insert(id.value());
    saveState();
  }
  return Json{{"group", lastWire(id.value())}};
}

ImResult<Json> XmppGroups::unblock(const Json& params) {
  auto id = imparams::group(params, "groupId");
  if (!id) return id.error();
  if (!isKnown(id.value())) return denied("not an occupant of the group");
  {
    std::lock_guard lock(mutex_);
    // Erasing a group that is not blocked does nothing, so unblocking twice succeeds. The owner
    // needs no check here, as block never adds an owner's group.
    blocked_.erase(id.value());
    saveState();
  }
  return Json{{"group", lastWire(id.value())}};
}

// ---- Group messages

ImResult<Json> XmppGroups::sendMessage(const Json& params) {
  ImGroupId id(textAt(params, "to"));
  // Checked before the id becomes part of a room address.
  if (!isSafeImToken(id.text())) return imparams::invalid("to");
  std::string stanza = xmppcodec::groupStanza(roomJid(id), params);
  bool sent = false;
  {
    std::lock_guard lock(mutex_);
    // The bookmark and the outbox are handled under one lock, so the group cannot be dropped
    // between the check and the add.
    if (!bookmarks_.count(id)) return denied("not an occupant of the group");
    // Queued before the attempt to send, so the message is not lost when the link is down or the
    // account is not in the room at the moment.
    outbox_.add(stanza, id.text());
    // Otherwise it goes when the room is entered again (after a reconnection or a restart).
    sent = rooms_[id].present && link_.send(stanza);
  }
  // Called after the lock is released, and only when the stanza was handed to the link; otherwise
  // the message waits in the outbox.
  if (sent) confirmOutbox(id);
  // A queued message is answered just like a sent one. The timestamp is the caller's own, or 0
  // when none was given.
  return Json{{"timestamp", intAt(params, "timestamp").value_or(0)}};
}

}  // namespace qzv
