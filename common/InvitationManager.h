// The request store: the incoming instant-messaging friend and group
// requests of each signed-in account, kept across restarts. Each account's
// requests are one keyed archive of a list, oldest first, under the plain
// settings key of its instant-messaging name (not the prefixed settings
// names). Every operation reads and writes through; nothing is cached.
//
// One per Application (app.shared<InvitationManager>()). Main-loop thread only.
#pragma once

#include "common/ApplyEntity.h"
#include "platform/core/Application.h"

#include <optional>
#include <string_view>
#include <vector>

namespace qzv {

class SettingsStore;

class InvitationManager {
 public:
  explicit InvitationManager(Application& app);
  InvitationManager(const InvitationManager&) = delete;
  InvitationManager& operator=(const InvitationManager&) = delete;

  // Appends `request` to the list of `loginUser`. Refused (false, nothing
  // written) without a login name or when the write failed.
  bool addInvitation(const ApplyEntity& request, std::string_view loginUser);
  // Removes the oldest stored entry that is the same request (applicant,
  // group id and receiver) and writes the list back; false as for adding.
  bool removeInvitation(const ApplyEntity& request, std::string_view loginUser);
  // The stored list of `loginUser`, oldest first; nullopt when nothing is stored.
  std::optional<std::vector<ApplyEntity>> applyEmtitiesWithloginUser(std::string_view loginUser) const;

 private:
  bool write(std::string_view loginUser, const std::vector<ApplyEntity>& list);

  SettingsStore& settings_;
};

}  // namespace qzv
