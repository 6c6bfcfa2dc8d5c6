#include "platform/core/Log.h"

#include <cstdio>

namespace qzv {

Log::Log()
    : secretKeys_{"psw", "opsw", "npsw", "user_psw", "code", "smscode", "token", "regPsw", "resetNpsw",
                  "PrivateKey", "private_key", "sign", "password", "access_token", "accessToken"} {}

void Log::write(LogLevel level, std::string_view line) {
  static constexpr const char* names[] = {"D", "I", "W", "E"};
  bool cut = line.size() > maxLineBytes;
  if (cut) {
    std::size_t end = maxLineBytes;
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
    line = line.substr(0, end);
  }
  std::string entry = std::string(names[static_cast<int>(level)]) + " " + std::string(line);
  if (cut) entry += "…";
  std::lock_guard lock(mutex_);
  if (echo_) std::fprintf(stderr, "%s\n", entry.c_str());
  lines_.push_back(std::move(entry));
  if (lines_.size() > 20000) lines_.erase(lines_.begin(), lines_.begin() + 10000);
}

void Log::notice(std::string_view line) {
  write(LogLevel::warning, line);
  std::lock_guard lock(mutex_);
  if (!echo_) std::fprintf(stderr, "qzv: %.*s\n", static_cast<int>(line.size()), line.data());
}

void Log::value(LogLevel level, std::string_view label, const Json& value) {
  write(level, std::string(label) + toJsonText(withoutKeys(value, secretKeys_)));
}

void Log::addSecretKey(std::string key) {
  std::lock_guard lock(mutex_);
  secretKeys_.insert(std::move(key));
}

std::vector<std::string> Log::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::string Log::text() const {
  std::lock_guard lock(mutex_);
  std::string all;
  for (const auto& line : lines_) {
    all += line;
    all += '\n';
  }
  return all;
}

void Log::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

Json withoutKeys(const Json& value, const std::set<std::string, std::less<>>& keys) {
  if (value.is_object()) {
    Json copy = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it)
      if (!keys.count(it.key())) copy[it.key()] = withoutKeys(it.value(), keys);
    return copy;
  }
  if (value.is_array()) {
    Json copy = Json::array();
    for (const auto& item : value) copy.push_back(withoutKeys(item, keys));
    return copy;
  }
  return value;
}

}  // namespace qzv
