// The command line of the qzv program:
//   --config FILE      build settings overlaid on config/default.json
//   --data DIR         the data folder (settings, stores, caches); default
//                      $XDG_DATA_HOME/qzv, else ~/.local/share/qzv
//   --screen 568|480   the screen's height in points (320 wide)
//   --headless         no window: the loop runs and draws into memory
//   --screenshot FILE  with --headless: the first screen once the launch has
//                      settled, as PNG, then exit
//   --script FILE      run the steps of FILE (see ScriptRunner), then exit
//   --shots DIR        where the script's "shot NAME" steps write
// Plain value; any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qzv {

struct ClientOptions {
  std::optional<std::filesystem::path> configFile;
  std::filesystem::path dataDir;
  double screenHeight = 568;
  bool headless = false;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::filesystem::path> script;
  std::filesystem::path shots;

  // Reads `arguments` (without the program name); on a fault returns nullopt
  // and puts the reason in `error`.
  static std::optional<ClientOptions> parse(const std::vector<std::string>& arguments, std::string& error);
  static const char* usage();
  // $XDG_DATA_HOME/qzv, else $HOME/.local/share/qzv, else ./qzv-data.
  static std::filesystem::path defaultDataDir();
};

}  // namespace qzv
