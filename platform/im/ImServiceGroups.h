// The group rules of the in-process service, one handler per call: who may
// create, see, join, apply to, add to, remove from, ban from, rename,
// destroy and leave a group, by its style and the caller's role, and which
// events the other members get. Works on the service's state under the
// service's lock; the service owns it.
#pragma once

#include "platform/core/Json.h"
#include "platform/im/ImError.h"
#include "platform/im/ImServiceState.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qzv {

// What the group rules need of the service.
class ImServiceEvents {
 public:
  virtual ~ImServiceEvents() = default;
  // Hands an event to the account's session; when it is away, keeps the event
  // for its next sign-in if `keep`, else drops it.
  virtual void deliver(const ImUserName& to, std::string_view event, const Json& payload, bool keep) = 0;
  // A new random group id.
  virtual std::string newGroupId() = 0;
};

class ImServiceGroups {
 public:
  using Handler = ImResult<Json> (ImServiceGroups::*)(const ImUserName& caller, const Json& params);

  ImServiceGroups(ImServiceState& state, ImServiceEvents& events, int maxUsers)
      : state_(state), events_(events), maxUsers_(maxUsers) {}
  ImServiceGroups(const ImServiceGroups&) = delete;
  ImServiceGroups& operator=(const ImServiceGroups&) = delete;

  // Who gets a message that `sender` writes to the group; an error when the
  // group is unknown or the sender is no occupant.
  ImResult<std::vector<ImUserName>> recipients(const ImGroupId& id, const ImUserName& sender) const;

  // The handlers; each takes the caller's account and the call's parameters.
  ImResult<Json> mine(const ImUserName& caller, const Json& params);
  ImResult<Json> publicGroups(const ImUserName& caller, const Json& params);
  ImResult<Json> info(const ImUserName& caller, const Json& params);
  ImResult<Json> create(const ImUserName& caller, const Json& params);
  ImResult<Json> join(const ImUserName& caller, const Json& params);
  ImResult<Json> apply(const ImUserName& caller, const Json& params);
  ImResult<Json> acceptApplication(const ImUserName& caller, const Json& params);
  ImResult<Json> rejectApplication(const ImUserName& caller, const Json& params);
  ImResult<Json> rejectInvitation(const ImUserName& caller, const Json& params);
  ImResult<Json> addOccupants(const ImUserName& caller, const Json& params);
  ImResult<Json> removeOccupants(const ImUserName& caller, const Json& params);
  ImResult<Json> ban(const ImUserName& caller, const Json& params);
  ImResult<Json> unban(const ImUserName& caller, const Json& params);
  ImResult<Json> bans(const ImUserName& caller, const Json& params);
  ImResult<Json> destroy(const ImUserName& caller, const Json& params);
  ImResult<Json> leave(const ImUserName& caller, const Json& params);
  ImResult<Json> changeSubject(const ImUserName& caller, const Json& params);
  ImResult<Json> ignorePush(const ImUserName& caller, const Json& params);
  ImResult<Json> ignored(const ImUserName& caller, const Json& params);
  ImResult<Json> block(const ImUserName& caller, const Json& params);
  ImResult<Json> unblock(const ImUserName& caller, const Json& params);

 private:
  using Group = ImServiceState::Group;
  ImResult<Group*> find(const Json& params);
  // The group named by "groupId"; denied unless the caller owns it.
  ImResult<Group*> findOwned(const ImUserName& caller, const Json& params);
  // The same; denied unless the caller is an occupant.
  ImResult<Group*> findJoined(const ImUserName& caller, const Json& params);
  // The caller's own group (findOwned) and the member named by `key`, or the
  // names listed under it: the group's error first.
  struct OwnedWith {
    Group* group;
    std::vector<ImUserName> names;
  };
  ImResult<OwnedWith> findOwnedWith(const ImUserName& caller, const Json& params, std::string_view key, bool list);
  // The group as `viewer` sees it: bans for the owner only, occupants when asked.
  Json view(const Group& group, const ImUserName& viewer, bool withOccupants = true) const;
  // Tells every occupant but `except` that the group changed.
  void announceChange(const Group& group, const ImUserName& except);
  void invite(const Group& group, const std::vector<ImUserName>& names, const ImUserName& inviter,
              const std::string& message);
  void removeFromGroup(Group& group, const ImUserName& name, int reason);
  // Occupants and bans that `names` would not fit; an error naming the first.
  ImFailure checkNewcomers(const Group& group, const std::vector<ImUserName>& names) const;

  ImServiceState& state_;
  ImServiceEvents& events_;
  int maxUsers_;
};

}  // namespace qzv
