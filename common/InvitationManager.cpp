/*
 * Changes an account's requests by loading the whole list, editing it in memory and writing all of
 * it back. Both edits start from applyEmtitiesWithloginUser() and return the result of write(),
 * while ApplyEntity converts the entries. The login name is the settings key itself, so an empty
 * one is turned away first.
 */
#include "common/InvitationManager.h"

#include "platform/store/SettingsStore.h"

#include <algorithm>

namespace qzv {

InvitationManager::InvitationManager(Application& app) : settings_(app.shared<SettingsStore>()) {}

std::optional<std::vector<ApplyEntity>> InvitationManager::applyEmtitiesWithloginUser(
    std::string_view loginUser) const {
  if (loginUser.empty()) return std::nullopt;
  std::optional<Json> archived = settings_.plainArchive(loginUser);
  // A stored value that isn't an array counts as nothing stored, so the next edit overwrites it
  // with a list.
  if (!archived || !archived->is_array()) return std::nullopt;
  std::vector<ApplyEntity> list;
  for (const Json& entry : *archived) list.push_back(ApplyEntity::fromArchive(entry));
  return list;
}

bool InvitationManager::addInvitation(const ApplyEntity& request, std::string_view loginUser) {
  if (loginUser.empty()) return false;
  std::vector<ApplyEntity> list = applyEmtitiesWithloginUser(loginUser).value_or(std::vector<ApplyEntity>{});
  list.push_back(request);
  return write(loginUser, list);
}

bool InvitationManager::removeInvitation(const ApplyEntity& request, std::string_view loginUser) {
  if (loginUser.empty()) return false;
  std::vector<ApplyEntity> list = applyEmtitiesWithloginUser(loginUser).value_or(std::vector<ApplyEntity>{});
  auto match = std::find_if(list.begin(), list.end(),
                            [&](const ApplyEntity& stored) { return stored.sameRequestAs(request); });
  // Without a match the list is still written, so true means the write succeeded, not that an
  // entry was removed.
  if (match != list.end()) list.erase(match);
  return write(loginUser, list);
}

bool InvitationManager::write(std::string_view loginUser, const std::vector<ApplyEntity>& list) {
  Json archived = Json::array();
  for (const ApplyEntity& entity : list) archived.push_back(entity.toArchive());
  return settings_.setPlainArchive(loginUser, archived);
}

}  // namespace qzv
