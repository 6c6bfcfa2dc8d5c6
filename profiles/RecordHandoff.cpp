/*
 * Writer and reader meet only in the shared SettingsStore, under the same name; put clears that
 * name first, then archives the new record there.
 */
#include "profiles/RecordHandoff.h"

#include "platform/core/Application.h"
#include "platform/store/SettingsStore.h"

namespace qzv {

void RecordHandoff::put(Application& app, std::string_view name, const Json& record) {
  auto& settings = app.shared<SettingsStore>();
  settings.remove(name);
  settings.setArchive(name, record);
}

std::optional<Json> RecordHandoff::read(Application& app, std::string_view name) {
  return app.shared<SettingsStore>().archive(name);
}

}  // namespace qzv
