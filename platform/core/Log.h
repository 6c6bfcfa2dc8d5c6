// The debug log. Lines go to standard error when enabled and to an in-memory
// record that tests read. Values under secret keys are removed at any depth
// before a value is written; request addresses and parameters are never
// handed to the log.
#pragma once

#include "platform/core/Json.h"

#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qzv {

enum class LogLevel { debug, info, warning, error };

class Log {
 public:
  // A line keeps at most this many bytes of its text; a longer one is cut
  // (at a character boundary) and ends in "…".
  static constexpr std::size_t maxLineBytes = 16 * 1024;

  Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void write(LogLevel level, std::string_view line);
  void debug(std::string_view line) { write(LogLevel::debug, line); }
  void info(std::string_view line) { write(LogLevel::info, line); }
  void warning(std::string_view line) { write(LogLevel::warning, line); }
  void error(std::string_view line) { write(LogLevel::error, line); }
  // A warning the person at the terminal must read (a damaged file moved
  // aside): written as a warning and also to standard error, once a call.
  void notice(std::string_view line);

  // Writes `label` followed by the compact JSON of `value` with every secret
  // key removed at any depth.
  void value(LogLevel level, std::string_view label, const Json& value);

  // Keys whose values never reach the log ("psw", "user_psw", "code", ...).
  const std::set<std::string, std::less<>>& secretKeys() const { return secretKeys_; }
  void addSecretKey(std::string key);

  void setEchoToStderr(bool echo) { echo_ = echo; }
  // Every line written so far, oldest first.
  std::vector<std::string> lines() const;
  // The whole record as one text, lines joined by '\n'.
  std::string text() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::set<std::string, std::less<>> secretKeys_;
  bool echo_ = false;
};

// A copy of `value` without the members named in `keys`, at any depth.
Json withoutKeys(const Json& value, const std::set<std::string, std::less<>>& keys);

}  // namespace qzv
