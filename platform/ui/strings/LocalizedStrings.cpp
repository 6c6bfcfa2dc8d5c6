/*
 * Loads one JSON object at construction and answers every lookup from that copy, so later changes
 * to the file have no effect.
 */
#include "platform/ui/strings/LocalizedStrings.h"

#include "generated/BuildPaths.h"
#include "platform/core/Application.h"

#include <fstream>
#include <sstream>

namespace qzv {

LocalizedStrings::LocalizedStrings(Application& app)
    : LocalizedStrings(app, std::filesystem::path(QZV_SOURCE_DIR) / "resources" / "strings" / "zh-Hans.json") {}

LocalizedStrings::LocalizedStrings(Application& app, const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  if (in) content << in.rdbuf();
  // A file that did not open skips parsing and ends in the same warning as broken JSON or a top
  // level that is not an object.
  std::optional<Json> parsed = in ? parseJson(content.str()) : std::nullopt;
  if (parsed && parsed->is_object()) table_ = std::move(*parsed);
  else app.log().warning("localized strings: cannot use " + file.filename().string());
}

std::string LocalizedStrings::text(std::string_view key) const {
  const Json* value = member(table_, key);
  // A value that is not a string counts as lacking: with {"a": 5}, text("a") gives "a" and
  // has("a") is false.
  return value && value->is_string() ? value->get<std::string>() : std::string(key);
}

bool LocalizedStrings::has(std::string_view key) const {
  const Json* value = member(table_, key);
  return value && value->is_string();
}

}  // namespace qzv
