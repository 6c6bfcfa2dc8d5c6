// The market filter's settings (chosen name, price range and sort), which
// the root board and the tab bar drop whenever the market tab is chosen or
// the member signs in, so the market list starts unfiltered.
// Free functions; main-loop thread only.
#pragma once

#include <array>
#include <string_view>

namespace qzv {

class Application;

// "selectMarketName", "selectMinPrice", "selectMaxPrice", "selectType".
const std::array<std::string_view, 4>& marketFilterSettingNames();

// Removes the four settings from the SettingsStore.
void clearMarketFilterSettings(Application& app);

}  // namespace qzv
