// The signed-in member's push options, kept at the instant-messaging service.
// Plain value, any thread.
#pragma once

#include <string>

namespace qzv {

enum class ImPushDisplayStyle {
  plain = 0,    // a notice without the message ("您有一条新消息")
  summary = 1,  // a notice with the message's details
};

struct ImPushOptions {
  // No-disturb off: false with hours -1 / -1; all day: true from 0 to 24.
  bool noDisturbing = false;
  int noDisturbStartHour = -1;
  int noDisturbEndHour = -1;
  ImPushDisplayStyle displayStyle = ImPushDisplayStyle::plain;
  std::string nickname;  // the name shown in push texts
  bool operator==(const ImPushOptions&) const = default;
};

}  // namespace qzv
