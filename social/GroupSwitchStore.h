// The message switch the server accepted last for each group, kept under the
// setting "groupShow" as {group id: "1" or "0"}; one group's value never
// touches another's.
//
// Free of state of its own (the SettingsStore holds it). Main-loop thread only.
#pragma once

#include <optional>
#include <string>

namespace qzv {

class Application;

class GroupSwitchStore {
 public:
  static constexpr const char* settingName = "groupShow";

  // The saved switch of `gid`, or nullopt.
  static std::optional<std::string> saved(Application& app, const std::string& gid);
  static void save(Application& app, const std::string& gid, const std::string& show);
};

}  // namespace qzv
