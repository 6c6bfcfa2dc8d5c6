/*
 * Keeps a bounded record of log lines in memory and echoes them to standard error on request.
 * Everything passes through write(), which shortens, prefixes and stores the line under the mutex.
 * JSON values come in through value(), which strips secret members before making text; the filter
 * works on JSON members, so a plain line is stored with its content as given.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace qzv {

Log::Log()
    : secretKeys_{"psw", "opsw", "npsw", "user_psw", "code", "smscode", "token", "regPsw", "resetNpsw",
                  "PrivateKey", "private_key", "sign", "password", "access_token", "accessToken"} {}

void Log::write(LogLevel level, std::string_view line) {
  // Indexed by the enum value, so the letters must keep the order of LogLevel.
  static constexpr const char* names[] = {"D", "I", "W", "E"};
  bool cut = line.size() > maxLineBytes;
  if (cut) {
    // Steps back over UTF-8 continuation bytes (10xxxxxx). If a three-byte character starts one
    // byte before the limit, the cut moves to its first byte and drops it whole. Reading line[end]
    // is in range because the line is longer than the limit.
    std::size_t end = maxLineBytes;
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
    line = line.substr(0, end);
  }
  static constexpr std::string_view ellipsis = "…";
  std::string entry;
  entry.reserve(2 + line.size() + (cut ? ellipsis.size() : 0));
  entry.append(names[static_cast<int>(level)]).append(" ").append(line);
  if (cut) entry.append(ellipsis);
  std::lock_guard lock(mutex_);
  if (echo_) std::fprintf(stderr, "%s\n", entry.c_str());
  lines_.push_back(std::move(entry));
  // Drops the oldest lines in bulk, so the cost of shifting the vector is rare: the 20001st line
  // leaves 10001.
  if (lines_.size() > 20000) lines_.erase(lines_.begin(), lines_.begin() + 10000);
}

void Log::notice(std::string_view line) {
  write(LogLevel::warning, line);
  // Taken after write() has released it, since the mutex is not recursive. With echo on, write()
  // has already printed the line, so it is not printed twice.
  std::lock_guard lock(mutex_);
  if (!echo_) std::fprintf(stderr, "qzv: %.*s\n", static_cast<int>(line.size()), line.data());
}

namespace {

// Stops at the first match. Keys compare exactly, case included, and a key counts whatever its
// value.
bool holdsAnyKey(const Json& value, const std::set<std::string, std::less<>>& keys) {
  if (value.is_object()) {
    for (const auto& [key, member] : value.get_ref<const Json::object_t&>())
      if (keys.count(key) || holdsAnyKey(member, keys)) return true;
    return false;
  }
  if (value.is_array()) {
    for (const Json& item : value)
      if (holdsAnyKey(item, keys)) return true;
  }
  return false;
}

}  // namespace

void Log::value(LogLevel level, std::string_view label, const Json& value) {
  // Most values hold no secret: they are written as they are, without a copy.
  std::string text(label);
  if (holdsAnyKey(value, secretKeys_))
    text += toJsonText(withoutKeys(value, secretKeys_));
  else
    text += toJsonText(value);
  write(level, text);
}

void Log::addSecretKey(std::string key) {
  std::lock_guard lock(mutex_);
  secretKeys_.insert(std::move(key));
}

std::vector<std::string> Log::lines() const {
  // The lines are copied under the lock, so the caller's list stays unchanged while others write.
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

// Rebuilds containers recursively and copies other values whole. Array elements stay in place even
// when emptied: [{"psw":1}] becomes [{}], so lengths and positions still match the source.
Json withoutKeys(const Json& value, const std::set<std::string, std::less<>>& keys) {
  if (value.is_object()) {
    // The source's keys are unique: appended in order, without a search each.
    const auto& members = value.get_ref<const Json::object_t&>();
    Json::object_t copy;
    copy.reserve(members.size());
    for (const auto& [key, member] : members)
      if (!keys.count(key)) copy.emplace_back(key, withoutKeys(member, keys));
    return Json(std::move(copy));
  }
  if (value.is_array()) {
    Json::array_t copy;
    copy.reserve(value.size());
    for (const auto& item : value) copy.push_back(withoutKeys(item, keys));
    return Json(std::move(copy));
  }
  return value;
}

}  // namespace qzv
