// The day headers of a member's feed page: the day text "MM月dd日" of a
// post's "dynamic_date" ("yyyy-MM-dd HH:mm:ss"), and the flag of each post
// as the list is laid out: the setting "dynamicDate" holds the day of the
// last header handed out; a post of that day gets "hide", a post of
// another day "show" (and its day goes to the setting), a post whose date
// cannot be read "show" (the setting unchanged), the first post "show".
//
// Stateless; main-loop thread only (settings).
#pragma once

#include "platform/core/Json.h"

#include <optional>
#include <string>

namespace qzv {

class SettingsStore;

class FeedDayHeader {
 public:
  static constexpr const char* setting = "dynamicDate";

  // "MM月dd日" of `date`, or nullopt when it is no such time.
  static std::optional<std::string> dayText(const std::string& date);
  // The flag ("show" or "hide") of `post`, the `first` of the list or not.
  static std::string flagFor(SettingsStore& settings, const Json& post, bool first);
};

}  // namespace qzv
