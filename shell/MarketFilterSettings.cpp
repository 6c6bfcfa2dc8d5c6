/*
 * Keeps the names of the filter settings in one table and removes each of them from the store, so
 * a name added there, with the array size raised, is cleared too.
 */
#include "shell/MarketFilterSettings.h"

#include "platform/store/SettingsStore.h"

namespace qzv {

const std::array<std::string_view, 4>& marketFilterSettingNames() {
  static const std::array<std::string_view, 4> names = {"selectMarketName", "selectMinPrice", "selectMaxPrice",
                                                        "selectType"};
  return names;
}

void clearMarketFilterSettings(Application& app) {
  SettingsStore& settings = app.shared<SettingsStore>();
  for (std::string_view name : marketFilterSettingNames()) settings.remove(name);
}

}  // namespace qzv
