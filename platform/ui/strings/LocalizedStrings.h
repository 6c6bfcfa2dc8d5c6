// The client's localized string table (resources/strings/zh-Hans.json, one
// JSON object of key to text). A key that the table lacks shows as itself,
// so texts written as their own keys ("发送") show as written.
//
// One per Application (app.shared<LocalizedStrings>()); read on first use.
// Main-loop thread only.
#pragma once

#include "platform/core/Json.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace qzv {

class Application;

class LocalizedStrings {
 public:
  // Reads the table of the source tree; a missing or broken file leaves it
  // empty (logged once).
  explicit LocalizedStrings(Application& app);
  // Reads `file` instead (tests).
  LocalizedStrings(Application& app, const std::filesystem::path& file);
  LocalizedStrings(const LocalizedStrings&) = delete;
  LocalizedStrings& operator=(const LocalizedStrings&) = delete;

  // The text of `key`, or the key itself.
  std::string text(std::string_view key) const;
  bool has(std::string_view key) const;

 private:
  Json table_ = Json::object();
};

}  // namespace qzv
