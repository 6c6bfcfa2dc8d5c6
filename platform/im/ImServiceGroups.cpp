/*
 * Carries out group requests on the groups and accounts held in state_, and tells the accounts
 * concerned through events_. A request first resolves its group with one of the find helpers,
 * which also settle whether the caller owns or occupies it; the handler then checks the names and
 * the group's style, and changes state only after those checks have passed. Most answers are a
 * view built for the caller, since what a group shows depends on who looks. Invited accounts
 * become occupants at once, so declining an invitation is a way of leaving. The owner is an
 * occupant from creation on, and the ways out of a group (remove, ban, leave, decline) refuse the
 * owner, who can only destroy it.
 */
#include "platform/im/ImServiceGroups.h"

#include "platform/im/ImJsonCodec.h"
#include "platform/im/ImServiceParams.h"

#include <algorithm>

namespace qzv {

namespace {

ImError denied(std::string text) { return ImError::make(ImErrorCode::permissionDenied, std::move(text)); }

bool contains(const std::vector<ImUserName>& list, const ImUserName& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// `name` must not refer to an element of `list`: std::remove shifts elements while it still
// compares against `name`.
void erase(std::vector<ImUserName>& list, const ImUserName& name) {
  list.erase(std::remove(list.begin(), list.end(), name), list.end());
}

// Drops what an account kept about a group it no longer belongs to.
void forgetGroup(ImServiceState::Account& account, const ImGroupId& id) {
  account.ignoredGroups.erase(id);
  account.blockedGroups.erase(id);
}

}  // namespace

// The pointer leads into state_.groups and stays usable only until that entry is erased, which
// destroy does.
ImResult<ImServiceState::Group*> ImServiceGroups::find(const Json& params) {
  auto id = imparams::group(params, "groupId");
  if (!id) return id.error();
  auto found = state_.groups.find(id.value());
  if (found == state_.groups.end()) return ImError::make(ImErrorCode::noSuchGroup, "no such group");
  return &found->second;
}

// A failed lookup passes through unchanged, so a caller naming an unknown group gets noSuchGroup
// rather than permissionDenied.
ImResult<ImServiceState::Group*> ImServiceGroups::findOwned(const ImUserName& caller, const Json& params) {
  auto group = find(params);
  if (group && group.value()->owner != caller) return denied("only the group's owner may do that");
  return group;
}

// Resolves an owned group together with the account names under `key`: exactly one name when
// `list` is false, which is what lets callers take names.front(). Group errors win over name
// errors, so a caller who is not the owner hears of the missing permission even when the names are
// malformed too.
ImResult<ImServiceGroups::OwnedWith> ImServiceGroups::findOwnedWith(const ImUserName& caller, const Json& params,
                                                                  std::string_view key, bool list) {
  auto group = findOwned(caller, params);
  if (!list) {
    auto name = imparams::name(params, key);
    if (!group) return group.error();
    if (!name) return name.error();
    return OwnedWith{group.value(), {name.value()}};
  }
  auto names = imparams::names(params, key);
  if (!group) return group.error();
  if (!names) return names.error();
  return OwnedWith{group.value(), names.value()};
}

ImResult<ImServiceState::Group*> ImServiceGroups::findJoined(const ImUserName& caller, const Json& params) {
  auto group = find(params);
  if (group && !group.value()->has(caller)) return denied("not an occupant of the group");
  return group;
}

// Builds the group as `viewer` may see it. The occupant count is filled in even when the list
// itself is held back.
Json ImServiceGroups::view(const Group& group, const ImUserName& viewer, bool withOccupants) const {
  ImGroup shown;
  shown.groupId = group.id;
  shown.subject = group.subject;
  shown.description = group.description;
  shown.owner = group.owner;
  if (withOccupants) shown.occupants = group.occupants;
  // The ban list goes to the owner alone; for others the field stays at its default.
  if (viewer == group.owner) shown.bans = group.bans;
  shown.style = group.style;
  shown.isPublic = isPublicStyle(group.style);
  shown.maxUsers = group.maxUsers;
  shown.occupantsCount = static_cast<int>(group.occupants.size());
  // Push and block flags are the viewer's own settings, kept in the account rather than in the
  // group. Push is stored as an exception: no entry in ignoredGroups means enabled.
  auto account = state_.accounts.find(viewer);
  if (account != state_.accounts.end()) {
    shown.isPushEnabled = account->second.ignoredGroups.count(group.id) == 0;
    shown.isBlocked = account->second.blockedGroups.count(group.id) > 0;
  }
  return imjson::groupToWire(shown);
}

// The event carries just the group's id and is not kept for accounts that are away. `except` is
// normally the caller, who learns the new state from the answer.
void ImServiceGroups::announceChange(const Group& group, const ImUserName& except) {
  for (const auto& occupant : group.occupants)
    if (occupant != except) events_.deliver(occupant, "group.updated", Json{{"groupId", group.id.text()}}, false);
}

// Each invitation holds a view made for its receiver, so the names must already be among the
// occupants for the view to include them. It is kept for accounts that are away.
void ImServiceGroups::invite(const Group& group, const std::vector<ImUserName>& names, const ImUserName& inviter,
                             const std::string& message) {
  for (const auto& name : names)
    events_.deliver(name, "group.invited",
                    Json{{"group", view(group, name)}, {"inviter", inviter.text()}, {"message", message}}, true);
}

// Expects `name` to come from outside group.occupants, since it is still read after the erase. The
// view is built afterwards, so the removed account sees the group without itself.
void ImServiceGroups::removeFromGroup(Group& group, const ImUserName& name, int reason) {
  erase(group.occupants, name);
  events_.deliver(name, "group.left", Json{{"group", view(group, name)}, {"reason", reason}}, true);
}

// Tells whether all `names` could be in the group together, and changes nothing itself; nullopt
// means yes. The first unknown or banned name refuses the whole list.
ImFailure ImServiceGroups::checkNewcomers(const Group& group, const std::vector<ImUserName>& names) const {
  std::size_t added = 0;
  for (const auto& name : names) {
    if (!state_.accounts.count(name)) return ImError::make(ImErrorCode::noSuchUser, "no such user: " + name.text());
    if (group.isBanned(name)) return ImError::make(ImErrorCode::blocked, name.text() + " is banned from the group");
    // Names already in the group take no new place, so asking for them again cannot fill it.
    if (!group.has(name)) ++added;
  }
  // The limit includes the owner: with maxUsers 200, a new group holding its owner takes 199
  // others (1 + 199 = 200 passes), while 200 others give 201 and groupFull.
  if (group.occupants.size() + added > static_cast<std::size_t>(group.maxUsers))
    return ImError::make(ImErrorCode::groupFull, "the group is full");
  return std::nullopt;
}

// Leaves out the sender and those who blocked the group, without telling the sender. With
// occupants A, B and C, where A sends and C has blocked the group, the result is B alone.
ImResult<std::vector<ImUserName>> ImServiceGroups::recipients(const ImGroupId& id, const ImUserName& sender) const {
  auto found = state_.groups.find(id);
  if (found == state_.groups.end()) return ImError::make(ImErrorCode::noSuchGroup, "no such group");
  const Group& group = found->second;
  if (!group.has(sender)) return denied("not an occupant of the group");
  std::vector<ImUserName> receivers;
  for (const auto& occupant : group.occupants) {
    if (occupant == sender) continue;
    auto account = state_.accounts.find(occupant);
    if (account != state_.accounts.end() && account->second.blockedGroups.count(id)) continue;
    receivers.push_back(occupant);
  }
  return receivers;
}

// Membership is recorded only in the groups, so this walks through all of them.
ImResult<Json> ImServiceGroups::mine(const ImUserName& caller, const Json&) {
  Json list = Json::array();
  for (const auto& [id, group] : state_.groups)
    if (group.has(caller)) list.push_back(view(group, caller));
  return Json{{"groups", list}};
}

// Lists the public groups whether or not the caller is in them, and withholds the occupant lists.
ImResult<Json> ImServiceGroups::publicGroups(const ImUserName& caller, const Json&) {
  Json list = Json::array();
  for (const auto& [id, group] : state_.groups)
    if (isPublicStyle(group.style)) list.push_back(view(group, caller, false));
  return Json{{"groups", list}};
}

ImResult<Json> ImServiceGroups::info(const ImUserName& caller, const Json& params) {
  auto group = find(params);
  auto withOccupants = imparams::flag(params, "occupants");
  if (!group) return group.error();
  if (!withOccupants) return withOccupants.error();
  // Public groups can be looked at by anyone signed in; others only by their occupants.
  if (!isPublicStyle(group.value()->style) && !group.value()->has(caller)) return denied("the group is private");
  return Json{{"group", view(*group.value(), caller, withOccupants.value())}};
}

// Works on a local group until every check has passed, so a refused creation leaves no group
// behind in the state.
ImResult<Json> ImServiceGroups::create(const ImUserName& caller, const Json& params) {
  auto draft = imparams::groupDraft(params);
  if (!draft) return draft.error();
  Group group;
  group.id = ImGroupId(events_.newGroupId());
  group.subject = draft.value().subject;
  group.description = draft.value().description;
  group.owner = caller;
  group.occupants = {caller};
  group.style = draft.value().style;
  // The limit is copied into the group, so a different maxUsers_ later applies only to groups
  // created from then on.
  group.maxUsers = maxUsers_;
  std::vector<ImUserName> invited;
  // The caller is already in as owner and repeated names are dropped, so nobody gets two places or
  // two invitations.
  for (const auto& name : draft.value().invitees)
    if (name != caller && !contains(invited, name)) invited.push_back(name);
  // A block in either direction between the caller and one invitee refuses the whole creation, not
  // just that invitee.
  for (const auto& name : invited)
    if (state_.isBlockedBetween(caller, name)) return ImError::make(ImErrorCode::blocked, name.text() + " cannot be invited");
  if (auto error = checkNewcomers(group, invited)) return *error;
  group.occupants.insert(group.occupants.end(), invited.begin(), invited.end());
  // `group` is moved from here; the steps below must use `stored`.
  const Group& stored = state_.groups.emplace(group.id, std::move(group)).first->second;
  invite(stored, invited, caller, draft.value().welcomeMessage);
  return Json{{"group", view(stored, caller)}};
}

ImResult<Json> ImServiceGroups::join(const ImUserName& caller, const Json& params) {
  auto found = find(params);
  if (!found) return found.error();
  Group& group = *found.value();
  // Groups that need approval go through apply instead.
  if (group.style != ImGroupStyle::publicOpenJoin) return denied("the group does not take members at once");
  // Joining again is no error: an occupant gets the same answer, and the others get no event.
  if (!group.has(caller)) {
    if (auto error = checkNewcomers(group, {caller})) return *error;
    group.occupants.push_back(caller);
    announceChange(group, caller);
  }
  return Json{{"group", view(group, caller)}};
}

ImResult<Json> ImServiceGroups::apply(const ImUserName& caller, const Json& params) {
  auto found = find(params);
  auto message = imparams::text(params, "message");
  if (!found) return found.error();
  if (!message) return message.error();
  Group& group = *found.value();
  if (group.style != ImGroupStyle::publicJoinNeedApproval) return denied("the group takes no applications");
  if (group.has(caller)) return ImError::make(ImErrorCode::alreadyExists, "already an occupant of the group");
  if (group.isBanned(caller)) return ImError::make(ImErrorCode::blocked, "banned from the group");
  // There is one application per account: applying again replaces the earlier message, and the
  // owner is told again.
  group.applications[caller] = message.value();
  events_.deliver(group.owner, "group.application",
                  Json{{"groupId", group.id.text()},
                       {"groupName", group.subject},
                       {"applicant", caller.text()},
                       {"reason", message.value()}},
                  true);
  // The applicant is not an occupant yet, so the occupant list is left out.
  return Json{{"group", view(group, caller, false)}};
}

// `applicant` refers to the names in `found`, not to the key in group.applications, and so stays
// valid after the application is erased.
ImResult<Json> ImServiceGroups::acceptApplication(const ImUserName& caller, const Json& params) {
  auto found = findOwnedWith(caller, params, "applicant", false);
  if (!found) return found.error();
  Group& group = *found.value().group;
  const ImUserName& applicant = found.value().names.front();
  if (!group.applications.count(applicant))
    return ImError::make(ImErrorCode::noSuchRequest, "no application of " + applicant.text());
  // Checked before the application is erased: when the group is full, the application stays and
  // can be accepted once there is room.
  if (auto error = checkNewcomers(group, {applicant})) return *error;
  group.applications.erase(applicant);
  if (!group.has(applicant)) group.occupants.push_back(applicant);
  announceChange(group, caller);
  // The applicant, now an occupant, also gets "group.updated" from the line above; this event says
  // that its own set of groups changed.
  events_.deliver(applicant, "groups.changed", Json::object(), false);
  return Json{{"group", view(group, caller)}};
}

ImResult<Json> ImServiceGroups::rejectApplication(const ImUserName& caller, const Json& params) {
  auto found = findOwnedWith(caller, params, "applicant", false);
  auto reason = imparams::text(params, "reason");
  if (!found) return found.error();
  if (!reason) return reason.error();
  Group& group = *found.value().group;
  const ImUserName& applicant = found.value().names.front();
  // The erase doubles as the test: it returns 0 when there was no application. The reason is read
  // earlier, so a malformed one leaves the application in place.
  if (!group.applications.erase(applicant))
    return ImError::make(ImErrorCode::noSuchRequest, "no application of " + applicant.text());
  events_.deliver(applicant, "group.refused",
                  Json{{"groupId", group.id.text()}, {"groupName", group.subject}, {"reason", reason.value()}}, true);
  return Json::object();
}

// No list of open invitations exists, so being an occupant is the test, and any occupant but the
// owner passes it.
ImResult<Json> ImServiceGroups::rejectInvitation(const ImUserName& caller, const Json& params) {
  auto found = find(params);
  if (!found) return found.error();
  Group& group = *found.value();
  if (group.owner == caller) return denied("the owner cannot decline the group");
  if (!group.has(caller)) return ImError::make(ImErrorCode::noSuchRequest, "not invited to the group");
  erase(group.occupants, caller);
  announceChange(group, caller);
  return Json::object();
}

ImResult<Json> ImServiceGroups::addOccupants(const ImUserName& caller, const Json& params) {
  auto found = find(params);
  auto names = imparams::names(params, "names");
  auto welcome = imparams::text(params, "welcome");
  if (!found) return found.error();
  if (!names) return names.error();
  if (!welcome) return welcome.error();
  Group& group = *found.value();
  // The owner may add in every style; an ordinary occupant only under privateMemberCanInvite; an
  // outsider never.
  bool mayAdd = group.owner == caller || (group.has(caller) && group.style == ImGroupStyle::privateMemberCanInvite);
  if (!mayAdd) return denied("the group's style does not let this member add occupants");
  if (auto error = checkNewcomers(group, names.value())) return *error;
  std::vector<ImUserName> added;
  for (const auto& name : names.value())
    if (!group.has(name) && !contains(added, name)) added.push_back(name);
  // Inserted before the invitations go out, so their views show the new occupants. Those already
  // in the group are skipped and get no invitation.
  group.occupants.insert(group.occupants.end(), added.begin(), added.end());
  invite(group, added, caller, welcome.value());
  announceChange(group, caller);
  return Json{{"group", view(group, caller)}};
}

ImResult<Json> ImServiceGroups::removeOccupants(const ImUserName& caller, const Json& params) {
  auto found = findOwnedWith(caller, params, "names", true);
  if (!found) return found.error();
  Group& group = *found.value().group;
  const std::vector<ImUserName>& names = found.value().names;
  // All names are checked before the first is removed: for B and an outsider X the request fails
  // and B stays.
  for (const auto& name : names) {
    if (name == group.owner) return denied("the owner cannot be removed");
    if (!group.has(name)) return ImError::make(ImErrorCode::noSuchUser, name.text() + " is not in the group");
  }
  for (const auto& name : names) removeFromGroup(group, name, static_cast<int>(ImGroupLeaveReason::removed));
  announceChange(group, caller);
  return Json{{"group", view(group, caller)}};
}

// Unlike removal, a ban also takes accounts that are not in the group; they are kept out of it
// from then on, because apply and checkNewcomers refuse banned names.
ImResult<Json> ImServiceGroups::ban(const ImUserName& caller, const Json& params) {
  auto found = findOwnedWith(caller, params, "names", true);
  if (!found) return found.error();
  Group& group = *found.value().group;
  const std::vector<ImUserName>& names = found.value().names;
  for (const auto& name : names) {
    if (name == group.owner) return denied("the owner cannot be banned");
    if (!state_.accounts.count(name)) return ImError::make(ImErrorCode::noSuchUser, "no such user: " + name.text());
  }
  for (const auto& name : names) {
    if (!group.isBanned(name)) group.bans.push_back(name);
    // A pending application goes too, so the owner is not left with one that could no longer be
    // accepted.
    group.applications.erase(name);
    if (group.has(name)) removeFromGroup(group, name, static_cast<int>(ImGroupLeaveReason::removed));
  }
  announceChange(group, caller);
  return Json{{"group", view(group, caller)}};
}

ImResult<Json> ImServiceGroups::unban(const ImUserName& caller, const Json& params) {
  auto found = findOwnedWith(caller, params, "names", true);
  if (!found) return found.error();
  Group& group = *found.value().group;
  const std::vector<ImUserName>& names = found.value().names;
  // One name that is not banned refuses the whole list before any ban is lifted.
  for (const auto& name : names)
    if (!group.isBanned(name)) return ImError::make(ImErrorCode::noSuchUser, name.text() + " is not banned");
  // Lifting a ban does not bring the account back in; it must join, apply or be added again.
  // Occupants get no event, as only the owner sees bans.
  for (const auto& name : names) erase(group.bans, name);
  return Json{{"group", view(group, caller)}};
}

ImResult<Json> ImServiceGroups::bans(const ImUserName& caller, const Json& params) {
  auto found = findOwned(caller, params);
  if (!found) return found.error();
  return Json{{"bans", imjson::idsToWire(found.value()->bans)}};
}

ImResult<Json> ImServiceGroups::destroy(const ImUserName& caller, const Json& params) {
  auto found = findOwned(caller, params);
  if (!found) return found.error();
  // The group is moved out before its entry is erased, because the views and events below still
  // need its contents and the pointer in `found` no longer holds.
  Group group = std::move(*found.value());
  state_.groups.erase(group.id);
  Json shown = view(group, caller);
  for (const auto& occupant : group.occupants)
    if (occupant != caller)
      events_.deliver(occupant, "group.left",
                      Json{{"group", view(group, occupant)}, {"reason", static_cast<int>(ImGroupLeaveReason::destroyed)}},
                      true);
  // Comes after the views, which read these entries. It covers all accounts rather than the
  // occupants, so that entries of former occupants go as well.
  for (auto& [name, account] : state_.accounts) forgetGroup(account, group.id);
  return Json{{"group", shown}, {"reason", static_cast<int>(ImGroupLeaveReason::destroyed)}};
}

ImResult<Json> ImServiceGroups::leave(const ImUserName& caller, const Json& params) {
  auto found = find(params);
  if (!found) return found.error();
  Group& group = *found.value();
  if (group.owner == caller) return denied("the owner destroys the group instead");
  if (!group.has(caller)) return ImError::make(ImErrorCode::noSuchUser, "not in the group");
  erase(group.occupants, caller);
  // Done before the answer is built, so the returned view shows the group as not blocked and with
  // push enabled.
  forgetGroup(state_.accounts[caller], group.id);
  announceChange(group, caller);
  return Json{{"group", view(group, caller)}, {"reason", static_cast<int>(ImGroupLeaveReason::left)}};
}

ImResult<Json> ImServiceGroups::changeSubject(const ImUserName& caller, const Json& params) {
  auto found = findOwned(caller, params);
  auto subject = imparams::text(params, "subject");
  if (!found) return found.error();
  if (!subject) return subject.error();
  found.value()->subject = subject.value();
  announceChange(*found.value(), caller);
  return Json{{"group", view(*found.value(), caller)}};
}

// Setting the same value twice is harmless. The answer is the caller's full list of ignored
// groups, not just this one.
ImResult<Json> ImServiceGroups::ignorePush(const ImUserName& caller, const Json& params) {
  auto found = find(params);
  auto ignore = imparams::flag(params, "ignore");
  if (!found) return found.error();
  if (!ignore) return ignore.error();
  if (!found.value()->has(caller)) return denied("not an occupant of the group");
  auto& ignoredGroups = state_.accounts[caller].ignoredGroups;
  if (ignore.value())
    ignoredGroups.insert(found.value()->id);
  else
    ignoredGroups.erase(found.value()->id);
  return ignored(caller, params);
}

ImResult<Json> ImServiceGroups::ignored(const ImUserName& caller, const Json&) {
  Json list = Json::array();
  // operator[] would add an empty account for an unknown name, so `caller` must be an existing
  // account.
  for (const auto& id : state_.accounts[caller].ignoredGroups) list.push_back(id.text());
  return Json{{"ignored", list}};
}

// A blocking account stays an occupant and keeps its place; recipients merely passes it over.
ImResult<Json> ImServiceGroups::block(const ImUserName& caller, const Json& params) {
  auto found = findJoined(caller, params);
  if (!found) return found.error();
  if (found.value()->owner == caller) return denied("the owner cannot block the group");
  state_.accounts[caller].blockedGroups.insert(found.value()->id);
  return Json{{"group", view(*found.value(), caller)}};
}

// Unblocking a group that was not blocked succeeds and changes nothing.
ImResult<Json> ImServiceGroups::unblock(const ImUserName& caller, const Json& params) {
  auto found = findJoined(caller, params);
  if (!found) return found.error();
  state_.accounts[caller].blockedGroups.erase(found.value()->id);
  return Json{{"group", view(*found.value(), caller)}};
}

}  // namespace qzv
