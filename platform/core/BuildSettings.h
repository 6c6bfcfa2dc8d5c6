// The build settings: server address, keys and names that are never literals
// in code. Read from the default file config/default.json, then overlaid by
// the file named in the environment variable QZV_CONFIG, then by the file of
// the command-line option --config. A file may give only some keys.
#pragma once

#include "platform/core/Json.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qzv {

// A settings file that cannot be read or is not one JSON object; the message
// names the file.
class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BuildSettings {
 public:
  // Only the default file, or the given values alone (tests).
  BuildSettings();
  explicit BuildSettings(Json values) : values_(std::move(values)) {}

  // Default file, then QZV_CONFIG, then `commandLineFile`. Throws ConfigError,
  // also when "server" is no http or https address (the message names it).
  static BuildSettings load(const std::optional<std::filesystem::path>& commandLineFile);
  static std::filesystem::path defaultFile();

  // Overlays the keys of `file` on the current values. Throws ConfigError.
  void overlayFile(const std::filesystem::path& file);
  void overlay(const Json& values);

  // The text of a key; throws ConfigError when the key is missing.
  std::string text(std::string_view key) const;
  std::string textOr(std::string_view key, std::string fallback) const;
  bool has(std::string_view key) const;
  const Json& values() const { return values_; }

  // "server" without a trailing "/": scheme, host and port.
  std::string serverBase() const;
  // The most bytes one server reply may carry ("max_reply_bytes", a positive
  // integer; 4 MiB when absent or unusable). A longer reply fails.
  std::size_t maxReplyBytes() const;

 private:
  void checkServer() const;

  Json values_ = Json::object();
};

}  // namespace qzv
