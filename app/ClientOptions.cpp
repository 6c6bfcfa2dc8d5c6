/*
 * Turns the command line into a ClientOptions value or into a reason for refusing it. The defaults
 * go in first, then each option overwrites its field, so a repeated option keeps its last value.
 * Rules about combinations are checked after the loop, which makes them independent of the order
 * of the options.
 */
#include "app/ClientOptions.h"

#include <cstdlib>

namespace qzv {

const char* ClientOptions::usage() {
  return "usage: qzv [--config FILE] [--data DIR] [--screen 568|480] [--headless [--screenshot FILE]]\n"
         "           [--script FILE [--shots DIR]]\n";
}

std::filesystem::path ClientOptions::defaultDataDir() {
  // A variable that is set but empty counts as unset; otherwise the result would be the relative
  // path "qzv".
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "qzv";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "qzv";
  return std::filesystem::current_path() / "qzv-data";
}

std::optional<ClientOptions> ClientOptions::parse(const std::vector<std::string>& arguments, std::string& error) {
  ClientOptions options;
  options.dataDir = defaultDataDir();
  options.shots = std::filesystem::current_path();
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--headless") {
      options.headless = true;
      continue;
    }
    bool takesValue = option == "--config" || option == "--data" || option == "--screen" ||
                      option == "--screenshot" || option == "--script" || option == "--shots";
    if (!takesValue) {
      error = "unknown option " + option;
      return std::nullopt;
    }
    if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
      error = option + " needs a value";
      return std::nullopt;
    }
    // Steps over the value so that the loop does not read it as an option. The next argument is
    // taken as it stands, even when it begins with dashes.
    const std::string& value = arguments[++i];
    if (option == "--config") options.configFile = value;
    else if (option == "--data") options.dataDir = value;
    else if (option == "--screenshot") options.screenshot = value;
    else if (option == "--script") options.script = value;
    else if (option == "--shots") options.shots = value;
    else if (value == "568" || value == "480") options.screenHeight = std::stod(value);
    else {
      // Only --screen gets this far, as the other five options with a value were handled above.
      error = "--screen takes 568 or 480";
      return std::nullopt;
    }
  }
  std::error_code ignored;
  // A folder that does not exist yet passes. The error_code overloads keep a failed look-up from
  // throwing.
  if (std::filesystem::exists(options.dataDir, ignored) && !std::filesystem::is_directory(options.dataDir, ignored)) {
    error = "the data folder " + options.dataDir.string() + " is a file, not a folder";
    return std::nullopt;
  }
  if (options.screenshot && !options.headless) {
    error = "--screenshot needs --headless";
    return std::nullopt;
  }
  if (options.screenshot && options.script) {
    error = "--screenshot and --script do not go together";
    return std::nullopt;
  }
  return options;
}

}  // namespace qzv
