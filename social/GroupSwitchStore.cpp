/*
 * Keeps the switches of all groups in one settings object: saved() picks one key from it, and
 * save() reads it, changes one key and writes it back whole.
 */
#include "social/GroupSwitchStore.h"

#include "platform/core/Application.h"
#include "platform/store/SettingsStore.h"

namespace qzv {

std::optional<std::string> GroupSwitchStore::saved(Application& app, const std::string& gid) {
  auto all = app.shared<SettingsStore>().value(settingName);
  const Json* value = all ? member(*all, gid) : nullptr;
  if (!value || value->is_null()) return std::nullopt;
  return asText(*value);
}

void GroupSwitchStore::save(Application& app, const std::string& gid, const std::string& show) {
  auto& settings = app.shared<SettingsStore>();
  auto all = settings.value(settingName);
  // Starts from the stored object so the other groups' entries survive; a stored value of another
  // type is replaced.
  Json values = all && all->is_object() ? *all : Json::object();
  values[gid] = show;
  settings.set(settingName, values);
}

}  // namespace qzv
