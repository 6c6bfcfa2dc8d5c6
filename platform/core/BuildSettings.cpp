/*
 * Layers JSON files into one object of settings and reads typed values from it. Every layer goes
 * through overlayFile() and overlay(), so a later file wins key by key. The server address is
 * checked in load() alone, after the last layer, so an earlier file may hold an unusable one that
 * a later file replaces.
 */
#include "platform/core/BuildSettings.h"
#include "generated/BuildPaths.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qzv {

BuildSettings::BuildSettings() { overlayFile(defaultFile()); }

std::filesystem::path BuildSettings::defaultFile() { return QZV_DEFAULT_CONFIG; }

BuildSettings BuildSettings::load(const std::optional<std::filesystem::path>& commandLineFile) {
  BuildSettings settings;
  // A variable set to the empty string counts as unset.
  if (const char* fromEnvironment = std::getenv("QZV_CONFIG"); fromEnvironment && *fromEnvironment)
    settings.overlayFile(fromEnvironment);
  if (commandLineFile) settings.overlayFile(*commandLineFile);
  settings.checkServer();
  return settings;
}

void BuildSettings::overlayFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ConfigError("cannot read settings file " + file.string());
  std::stringstream content;
  content << in.rdbuf();
  std::optional<Json> parsed = parseJson(content.str());
  if (!parsed || !parsed->is_object())
    throw ConfigError("settings file " + file.string() + " is not a JSON object");
  overlay(*parsed);
}

void BuildSettings::overlay(const Json& values) {
  // Replaces whole top-level values: a nested object in a later file supplants the earlier one and
  // is not merged with it.
  for (auto it = values.begin(); it != values.end(); ++it) values_[it.key()] = it.value();
}

std::string BuildSettings::text(std::string_view key) const {
  const Json* value = member(values_, key);
  if (!value) throw ConfigError("missing build setting \"" + std::string(key) + "\"");
  return asText(*value);
}

std::string BuildSettings::textOr(std::string_view key, std::string fallback) const {
  const Json* value = member(values_, key);
  return value ? asText(*value) : std::move(fallback);
}

bool BuildSettings::has(std::string_view key) const { return member(values_, key) != nullptr; }

void BuildSettings::checkServer() const {
  const Json* server = member(values_, "server");
  bool usable = false;
  if (server && server->is_string()) {
    const std::string& address = server->get_ref<const std::string&>();
    for (std::string_view scheme : {"http://", "https://"}) {
      // An address that is only the scheme is skipped here, and at most one of the two schemes can
      // match.
      if (address.size() <= scheme.size() || address.compare(0, scheme.size(), scheme) != 0) continue;
      std::string_view host = std::string_view(address).substr(scheme.size());
      host = host.substr(0, host.find_first_of("/?#"));
      usable = !host.empty() && host.find_first_of(" \t\r\n@") == std::string_view::npos;
    }
  }
  if (!usable) throw ConfigError("build setting \"server\" must be an http or https address");
}

std::size_t BuildSettings::maxReplyBytes() const {
  constexpr std::size_t fallback = 4 * 1024 * 1024;
  const Json* value = member(values_, "max_reply_bytes");
  std::optional<long long> bytes = value ? asInt(*value) : std::nullopt;
  // The sign is tested before the cast, because a negative number would turn into a huge size_t.
  return bytes && *bytes > 0 ? static_cast<std::size_t>(*bytes) : fallback;
}

std::string BuildSettings::serverBase() const {
  std::string base = text("server");
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

}  // namespace qzv
