/*
 * Keeps the signed-in account's buddies, groups, ignored group ids and push options in memory and
 * mirrors them into the account's store. Requests go out through callService() with a callback or
 * callServiceNow() with a returned reply; the reply is parsed, the lists are changed, and only
 * then do callbacks and delegates hear of it. Changes to the lists pass through changeLists(),
 * which edits the account under mutex_ and afterwards saves all four lists with keepLists().
 * Getters hand out copies taken under the same mutex, so callers hold no reference into the
 * account.
 */
#include "platform/im/LocalImClient.h"

#include "platform/im/ImJsonCodec.h"
#include "platform/im/LocalImClientParts.h"

#include <algorithm>

namespace qzv {

using namespace localim;

// ---- Lists kept in memory

bool LocalImClient::readLists(Account& account) {
  // The lists load independently: one that is absent or does not parse leaves the account's
  // present value and does not stop the others. Only an ImDatabaseError makes the result false,
  // and lists read before it stay assigned.
  auto& store = *account.store;
  try {
    // The four keys must match those that keepLists() writes, otherwise a list would silently load
    // as absent.
    if (auto buddies = store.cached("buddies"))
      if (auto parsed = imjson::buddiesFromWire(*buddies)) account.buddies = *parsed;
    if (auto groups = store.cached("groups"))
      if (auto parsed = imjson::groupsFromWire(*groups)) account.groups = *parsed;
    if (auto ignored = store.cached("ignoredGroups"))
      if (auto parsed = imjson::groupIdsFromWire(*ignored)) account.ignoredGroups = *parsed;
    if (auto options = store.cached("pushOptions"))
      if (auto parsed = imjson::pushOptionsFromWire(*options)) account.pushOptions = *parsed;
    return true;
  } catch (const ImDatabaseError& error) {
    app_.log().error(std::string("im: reading the kept lists: ") + error.what());
    return false;
  }
}

// Takes a snapshot under the mutex and writes it after releasing it, so database work does not
// hold up readers of the lists. Without an account there is nothing to save.
void LocalImClient::keepLists() {
  std::shared_ptr<ImStore> store;
  // These two start as arrays because they are filled element by element; an account without
  // buddies must still write an empty array.
  Json buddies = Json::array(), groups = Json::array(), ignored, options;
  {
    std::lock_guard lock(mutex_);
    if (!account_) return;
    // The shared pointer keeps the store alive for the writes below even if the account goes away
    // once the lock is released.
    store = account_->store;
    for (const auto& buddy : account_->buddies) buddies.push_back(imjson::buddyToWire(buddy));
    for (const auto& group : account_->groups) groups.push_back(imjson::groupToWire(group));
    ignored = imjson::idsToWire(account_->ignoredGroups);
    options = imjson::pushOptionsToWire(account_->pushOptions);
  }
  try {
    // An error in one write skips the ones after it. It is only logged: the lists in memory stay
    // changed, and the next change writes all four again.
    store->setCached("buddies", buddies);
    store->setCached("groups", groups);
    store->setCached("ignoredGroups", ignored);
    store->setCached("pushOptions", options);
  } catch (const ImDatabaseError& error) {
    app_.log().error(std::string("im: keeping the lists: ") + error.what());
  }
}

// The change runs with mutex_ held, so it should work on the Account it is given and not call
// methods such as joinedGroups() that take the same mutex. Without an account the change is not
// run at all.
void LocalImClient::changeLists(const std::function<void(Account&)>& change) {
  {
    std::lock_guard lock(mutex_);
    if (!account_) return;
    change(*account_);
  }
  // keepLists() locks mutex_ itself, so the block above has to end first. If another change slips
  // in between, this call simply saves the newer state.
  keepLists();
}

namespace {

// The joined group `group` replaces, or nullptr.
ImGroup* joinedGroup(std::vector<ImGroup>& groups, const ImGroup& group) {
  auto found = std::find_if(groups.begin(), groups.end(), [&](const ImGroup& g) { return g.groupId == group.groupId; });
  // The pointer leads into the vector and holds only until a group is added or erased, so callers
  // use it at once, inside their change.
  return found == groups.end() ? nullptr : &*found;
}

// Every field comes from the new group except an empty occupant list. If the joined group has
// three occupants and the new one has none, the three stay; a reply therefore cannot clear the
// occupants through here.
void replaceGroup(ImGroup& joined, const ImGroup& group) {
  ImGroup kept = group;
  if (kept.occupants.empty()) kept.occupants = joined.occupants;  // fetched without occupants
  joined = std::move(kept);
}

}  // namespace

// Updates a group that is already kept, whoever its occupants are, but adds an unknown one only if
// the account's own name is among the occupants. A reply about a group the account is not in thus
// adds nothing. Removing a group is left to dropGroup().
void LocalImClient::keepGroup(const ImGroup& group) {
  changeLists([&](Account& account) {
    bool member = std::find(group.occupants.begin(), group.occupants.end(), account.name) != group.occupants.end();
    if (ImGroup* joined = joinedGroup(account.groups, group)) replaceGroup(*joined, group);
    else if (member) account.groups.push_back(group);
  });
}

// Unlike keepGroup() this never adds a group, even if the account is listed as an occupant, so
// looking up a group's details cannot lengthen the joined list.
void LocalImClient::refreshJoinedGroup(const ImGroup& group) {
  changeLists([&](Account& account) {
    if (ImGroup* joined = joinedGroup(account.groups, group)) replaceGroup(*joined, group);
  });
}

// Takes the id out of both lists, so no ignored id is left behind for a group that is gone. An
// unknown id changes nothing.
void LocalImClient::dropGroup(const ImGroupId& id) {
  changeLists([&](Account& account) {
    std::erase_if(account.groups, [&](const ImGroup& g) { return g.groupId == id; });
    std::erase(account.ignoredGroups, id);
  });
}

void LocalImClient::refreshBuddies(BuddiesDone done) {
  callService("buddies.get", Json::object(), [this, done](const ImResult<Json>& reply) {
    auto result = parseReply<std::vector<ImBuddy>>(reply, "buddies", imjson::buddiesFromWire);
    // The reply replaces the whole list, while a failure leaves the old one. This happens before
    // done is called, so a callback that reads buddyList() sees the new buddies.
    if (result) changeLists([&](Account& account) { account.buddies = result.value(); });
    call(done, result);
  });
}

void LocalImClient::refreshGroups(GroupsDone done) {
  callService("groups.mine", Json::object(), [this, done](const ImResult<Json>& reply) {
    auto result = parseReply<std::vector<ImGroup>>(reply, "groups", imjson::groupsFromWire);
    if (result) changeLists([&](Account& account) { account.groups = result.value(); });
    // Posted on failure too: the result carries either the new groups or the error, and delegates
    // have to check which.
    delegates_.post([result](ImClientDelegate& d) { d.didUpdateGroupList(result); });
    call(done, result);
  });
}

// Delegates get a snapshot of the list as it is now, so call this after the change it should show.
// It locks mutex_ through joinedGroups() and so belongs outside a changeLists() callback.
void LocalImClient::announceGroupList() {
  auto groups = joinedGroups();
  delegates_.post([groups](ImClientDelegate& d) { d.didUpdateGroupList(groups); });
}

// ---- Buddies

std::vector<ImBuddy> LocalImClient::buddyList() const {
  // An empty result can mean either no account or an account without buddies.
  std::lock_guard lock(mutex_);
  return account_ ? account_->buddies : std::vector<ImBuddy>();
}

void LocalImClient::fetchBuddyList(BuddiesDone done) { refreshBuddies(std::move(done)); }

// Common end of the operations that alter the buddy list: on success the list is fetched anew
// instead of being edited here. The returned failure is that of the operation alone; the refresh
// has its own callback, so buddyList() may still give the old list when success is reported.
ImFailure LocalImClient::buddiesChanged(const ImResult<Json>& reply) {
  if (reply) refreshBuddies({});
  return reply.failure();
}

void LocalImClient::buddyOperation(std::string method, Json params, Done done) {
  callService(std::move(method), std::move(params),
              [this, done](const ImResult<Json>& reply) { call<ImFailure>(done, buddiesChanged(reply)); });
}

namespace {

// These helpers serve both the blocking and the Async form of an operation, which keeps the fields
// they send identical.
Json buddyRequestParams(const ImUserName& username, const std::string& message) {
  return Json{{"to", username.text()}, {"message", message}};
}

Json applicantParams(const ImUserName& applicant) { return Json{{"from", applicant.text()}}; }

Json rejectionParams(const ImUserName& applicant, const std::string& reason) {
  return Json{{"from", applicant.text()}, {"reason", reason}};
}

Json nameParams(const ImUserName& username) { return Json{{"name", username.text()}}; }

}  // namespace

ImFailure LocalImClient::sendBuddyRequest(const ImUserName& username, const std::string& message) {
  // Checked before the service is called, so an invalid name costs no request.
  if (!username.isValid()) return invalid("invalid user name");
  return buddiesChanged(callServiceNow("buddy.request", buddyRequestParams(username, message)));
}

ImFailure LocalImClient::acceptBuddyRequest(const ImUserName& applicant) {
  return buddiesChanged(callServiceNow("buddy.accept", applicantParams(applicant)));
}

ImFailure LocalImClient::rejectBuddyRequest(const ImUserName& applicant, const std::string& reason) {
  // Bypasses buddiesChanged(), since a rejected request is not taken to alter the buddy list.
  return callServiceNow("buddy.reject", rejectionParams(applicant, reason)).failure();
}

ImFailure LocalImClient::removeBuddy(const ImUserName& username) {
  return buddiesChanged(callServiceNow("buddy.remove", nameParams(username)));
}

ImFailure LocalImClient::blockBuddy(const ImUserName& username) {
  return buddiesChanged(callServiceNow("buddy.block", nameParams(username)));
}

void LocalImClient::sendBuddyRequestAsync(const ImUserName& username, const std::string& message, Done done) {
  if (!username.isValid()) {
    // The refusal goes through later() instead of calling done directly from here.
    later([done] { call<ImFailure>(done, invalid("invalid user name")); });
    return;
  }
  buddyOperation("buddy.request", buddyRequestParams(username, message), std::move(done));
}

void LocalImClient::acceptBuddyRequestAsync(const ImUserName& applicant, Done done) {
  buddyOperation("buddy.accept", applicantParams(applicant), std::move(done));
}

void LocalImClient::rejectBuddyRequestAsync(const ImUserName& applicant, const std::string& reason, Done done) {
  callService("buddy.reject", rejectionParams(applicant, reason),
              [done](const ImResult<Json>& reply) { call<ImFailure>(done, reply.failure()); });
}

void LocalImClient::removeBuddyAsync(const ImUserName& username, Done done) {
  buddyOperation("buddy.remove", nameParams(username), std::move(done));
}

void LocalImClient::blockBuddyAsync(const ImUserName& username, Done done) {
  buddyOperation("buddy.block", nameParams(username), std::move(done));
}

// ---- Groups

std::vector<ImGroup> LocalImClient::joinedGroups() const {
  std::lock_guard lock(mutex_);
  return account_ ? account_->groups : std::vector<ImGroup>();
}

std::vector<ImGroupId> LocalImClient::ignoredGroupIds() const {
  std::lock_guard lock(mutex_);
  return account_ ? account_->ignoredGroups : std::vector<ImGroupId>();
}

// Searches a copy of the joined groups, so the mutex is not held during the loop and the result is
// independent of later changes.
ImGroup LocalImClient::groupWithId(const ImGroupId& id) const {
  for (const auto& group : joinedGroups())
    if (group.groupId == id) return group;
  // An unknown group yields an object with nothing but its id set. Callers can tell it by its
  // empty owner, as fetchGroupBans() does.
  ImGroup bare;
  bare.groupId = id;
  return bare;
}

// Reads the "group" field of a reply and keeps it before returning it, so the kept list is up to
// date when the caller sees the result. An error passes through and leaves the list alone.
ImResult<ImGroup> LocalImClient::keptGroup(const ImResult<Json>& reply) {
  auto group = parseReply<ImGroup>(reply, "group", imjson::groupFromWire);
  if (group) keepGroup(group.value());
  return group;
}

void LocalImClient::groupOperation(std::string_view method, Json params, GroupDone done) {
  // The method name is copied into a string because a string_view does not own its characters.
  callService(std::string(method), std::move(params),
              [this, done](const ImResult<Json>& reply) { call<ImResult<ImGroup>>(done, keptGroup(reply)); });
}

// For operations that can lengthen the joined list. groupOperation() has already kept the group
// when this callback runs, so the announced list includes the change; done comes last, and a
// failure is not announced.
void LocalImClient::groupListOperation(std::string_view method, Json params, GroupDone done) {
  groupOperation(method, std::move(params), [this, done](const ImResult<ImGroup>& group) {
    if (group) announceGroupList();
    call(done, group);
  });
}

void LocalImClient::fetchMyGroups(GroupsDone done) { refreshGroups(std::move(done)); }

void LocalImClient::fetchPublicGroups(GroupsDone done) {
  callService("groups.public", Json::object(), [done](const ImResult<Json>& reply) {
    // Public groups go to the caller only. Storing them would mix groups the account has not
    // joined into the joined list.
    call(done, parseReply<std::vector<ImGroup>>(reply, "groups", imjson::groupsFromWire));
  });
}

void LocalImClient::fetchGroupInfo(const ImGroupId& id, bool includeOccupants, GroupDone done) {
  callService("group.info", Json{{"groupId", id.text()}, {"occupants", includeOccupants}},
              [this, done](const ImResult<Json>& reply) {
                auto group = parseReply<ImGroup>(reply, "group", imjson::groupFromWire);
                // With includeOccupants false the reply may lack occupants; replaceGroup() then
                // retains the known ones.
                if (group) refreshJoinedGroup(group.value());
                call(done, group);
              });
}

void LocalImClient::createGroup(const ImGroupDraft& draft, GroupDone done) {
  Json params{{"subject", draft.subject},
              {"description", draft.description},
              {"invitees", imjson::idsToWire(draft.invitees)},
              {"welcome", draft.welcomeMessage},
              {"style", static_cast<int>(draft.style)}};
  // Going through groupListOperation() puts the new group into the kept list, provided the reply
  // names the account among its occupants, and announces the list.
  groupListOperation("group.create", std::move(params), std::move(done));
}

void LocalImClient::joinPublicGroup(const ImGroupId& id, GroupDone done) {
  groupListOperation("group.join", Json{{"groupId", id.text()}}, std::move(done));
}

void LocalImClient::applyJoinPublicGroup(const ImGroupId& id, const std::string& groupName, const std::string& message,
                                         GroupDone done) {
  // An application is not yet a membership, so the group list is not announced. The group in the
  // reply is kept only under keepGroup()'s rules.
  groupOperation("group.apply", Json{{"groupId", id.text()}, {"groupName", groupName}, {"message", message}},
                 std::move(done));
}

// Common to accepting and rejecting an application, blocking or not; the rejections add a "reason"
// to it.
Json LocalImClient::joinApplicationParams(const ImGroupId& id, const ImUserName& applicant) const {
  return Json{{"groupId", id.text()}, {"applicant", applicant.text()}};
}

ImFailure LocalImClient::acceptJoinApplication(const ImGroupId& id, const std::string&, const ImUserName& applicant) {
  // The unnamed string argument is not sent: the service gets only the group id and the applicant.
  // The group in the reply updates the kept one.
  return keptGroup(callServiceNow("group.acceptApplication", joinApplicationParams(id, applicant))).failure();
}

ImFailure LocalImClient::rejectJoinApplication(const ImGroupId& id, const std::string&, const ImUserName& applicant,
                                               const std::string& reason) {
  Json params = joinApplicationParams(id, applicant);
  params["reason"] = reason;
  // Only the failure is taken from the reply; no group is read from it and the kept lists stay as
  // they are.
  return callServiceNow("group.rejectApplication", params).failure();
}

void LocalImClient::acceptJoinApplicationAsync(const ImGroupId& id, const std::string&, const ImUserName& applicant,
                                               Done done) {
  callService("group.acceptApplication", joinApplicationParams(id, applicant),
              [this, done](const ImResult<Json>& reply) { call<ImFailure>(done, keptGroup(reply).failure()); });
}

void LocalImClient::rejectJoinApplicationAsync(const ImGroupId& id, const std::string&, const ImUserName& applicant,
                                               const std::string& reason, Done done) {
  Json params = joinApplicationParams(id, applicant);
  params["reason"] = reason;
  callService("group.rejectApplication", std::move(params),
              [done](const ImResult<Json>& reply) { call<ImFailure>(done, reply.failure()); });
}

// A successful rejection also removes any kept group with this id. The drop must come before the
// announcement, which reads the kept list. On failure both are skipped.
ImFailure LocalImClient::invitationRejected(const ImGroupId& id, const ImResult<Json>& reply) {
  if (reply) {
    dropGroup(id);
    announceGroupList();
  }
  return reply.failure();
}

ImFailure LocalImClient::rejectGroupInvitation(const ImGroupId& id, const ImUserName&, const std::string&) {
  // The two unnamed arguments are not passed on; the request identifies the invitation by group id
  // alone.
  return invitationRejected(id, callServiceNow("group.rejectInvitation", Json{{"groupId", id.text()}}));
}

void LocalImClient::rejectGroupInvitationAsync(const ImGroupId& id, const ImUserName&, const std::string&,
                                               Done done) {
  // The id is captured by value because the caller's reference need not outlive this call, while
  // the reply is handled later.
  callService("group.rejectInvitation", Json{{"groupId", id.text()}}, [this, id, done](const ImResult<Json>& reply) {
    call<ImFailure>(done, invitationRejected(id, reply));
  });
}

namespace {

Json occupantsParams(const std::vector<ImUserName>& names, const ImGroupId& id, const std::string& welcomeMessage) {
  return Json{{"groupId", id.text()}, {"names", imjson::idsToWire(names)}, {"welcome", welcomeMessage}};
}

}  // namespace

ImResult<ImGroup> LocalImClient::addOccupants(const std::vector<ImUserName>& names, const ImGroupId& id,
                                              const std::string& welcomeMessage) {
  return keptGroup(callServiceNow("group.addOccupants", occupantsParams(names, id, welcomeMessage)));
}

void LocalImClient::addOccupantsAsync(const std::vector<ImUserName>& names, const ImGroupId& id,
                                      const std::string& welcomeMessage, GroupDone done) {
  groupOperation("group.addOccupants", occupantsParams(names, id, welcomeMessage), std::move(done));
}

void LocalImClient::removeOccupants(const std::vector<ImUserName>& names, const ImGroupId& id, GroupDone done) {
  groupOperation("group.removeOccupants", Json{{"groupId", id.text()}, {"names", imjson::idsToWire(names)}},
                 std::move(done));
}

void LocalImClient::blockOccupants(const std::vector<ImUserName>& names, const ImGroupId& id, GroupDone done) {
  // Sent as "group.ban", which concerns members of a group. It is distinct from "group.block",
  // which blockGroup() sends for the group itself.
  groupOperation("group.ban", Json{{"groupId", id.text()}, {"names", imjson::idsToWire(names)}}, std::move(done));
}

void LocalImClient::unblockOccupants(const std::vector<ImUserName>& names, const ImGroupId& id, GroupDone done) {
  groupOperation("group.unban", Json{{"groupId", id.text()}, {"names", imjson::idsToWire(names)}}, std::move(done));
}

void LocalImClient::fetchGroupBans(const ImGroupId& id, NamesDone done) {
  callService("group.bans", Json{{"groupId", id.text()}}, [this, id, done](const ImResult<Json>& reply) {
    auto names = parseReply<std::vector<ImUserName>>(reply, "bans", imjson::namesFromWire);
    // The reply holds only names, so they are merged into the kept group. For a group that is not
    // kept, groupWithId() returns a bare one with an empty owner, and the bans then go to done
    // without being stored.
    ImGroup kept = groupWithId(id);
    if (names && !kept.owner.empty()) {
      kept.bans = names.value();
      // The group edited here is a copy; keepGroup() is what puts the bans into the account and
      // saves them.
      keepGroup(kept);
    }
    call(done, names);
  });
}

// Shared by leaving and destroying. Both the group and the reason must parse before anything is
// dropped; otherwise done gets the first error and the kept list stays unchanged.
void LocalImClient::groupExit(std::string_view method, const ImGroupId& id, GroupExitDone done) {
  callService(std::string(method), Json{{"groupId", id.text()}}, [this, id, done](const ImResult<Json>& reply) {
    auto group = parseReply<ImGroup>(reply, "group", imjson::groupFromWire);
    auto reason = parseReply<int>(reply, "reason", [](const Json& value) -> std::optional<int> {
      auto number = asInt(value);
      // Only 0, 1 and 2 are accepted, so -1 or 3 counts as an unreadable reply. The check has to
      // come before the cast to ImGroupLeaveReason below, and its upper bound must follow that
      // enum if it grows.
      if (!number || *number < 0 || *number > 2) return std::nullopt;
      return static_cast<int>(*number);
    });
    if (!group) return call<ImResult<ImGroupExit>>(done, group.error());
    if (!reason) return call<ImResult<ImGroupExit>>(done, reason.error());
    // Dropped first, so that delegates and done both find the list without the group. The group
    // handed to done comes from the reply, not from the list.
    dropGroup(id);
    announceGroupList();
    call<ImResult<ImGroupExit>>(done, ImGroupExit{group.value(), static_cast<ImGroupLeaveReason>(reason.value())});
  });
}

void LocalImClient::destroyGroup(const ImGroupId& id, GroupExitDone done) { groupExit("group.destroy", id, std::move(done)); }

void LocalImClient::leaveGroup(const ImGroupId& id, GroupExitDone done) { groupExit("group.leave", id, std::move(done)); }

void LocalImClient::changeGroupSubject(const std::string& subject, const ImGroupId& id) {
  groupOperation("group.subject", Json{{"groupId", id.text()}, {"subject", subject}},
                 [this](const ImResult<ImGroup>& group) {
                   // This form has no callback, so a failure shows up only in the log. On success
                   // groupOperation() has already kept the renamed group.
                   if (!group) logLine("renaming the group failed: " + group.error().description);
                 });
}

void LocalImClient::changeGroupSubjectAsync(const std::string& subject, const ImGroupId& id, GroupDone done) {
  groupOperation("group.subject", Json{{"groupId", id.text()}, {"subject", subject}}, std::move(done));
}

void LocalImClient::ignoreGroupPush(const ImGroupId& id, bool ignore, GroupIdsDone done) {
  callService("group.ignorePush", Json{{"groupId", id.text()}, {"ignore", ignore}}, [this, done](const ImResult<Json>& reply) {
    auto result = parseReply<std::vector<ImGroupId>>(reply, "ignored", imjson::groupIdsFromWire);
    if (result)
      changeLists([&](Account& account) {
        const auto& ids = result.value();
        account.ignoredGroups = ids;
        // The flags are derived anew for every group from the list in the reply, not from the
        // ignore argument. If the reply lists only group a while a and b are joined, a gets false
        // and b gets true.
        for (auto& group : account.groups)
          group.isPushEnabled = std::find(ids.begin(), ids.end(), group.groupId) == ids.end();
      });
    // As with the group list, delegates are told of failures too.
    delegates_.post([result](ImClientDelegate& d) { d.didUpdateIgnoredGroups(result); });
    call(done, result);
  });
}

void LocalImClient::blockGroup(const ImGroupId& id, GroupDone done) {
  // The group stays in the joined list, updated from the reply; blocking neither drops nor
  // announces it.
  groupOperation("group.block", Json{{"groupId", id.text()}}, std::move(done));
}

void LocalImClient::unblockGroup(const ImGroupId& id, GroupDone done) {
  groupOperation("group.unblock", Json{{"groupId", id.text()}}, std::move(done));
}

}  // namespace qzv
