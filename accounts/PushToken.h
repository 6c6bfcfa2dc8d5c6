// The push device token a sign-in registers for the member: the device's own
// (the setting "token", written by the push glue) or, on a device that has
// none, the "fallback_token" build setting.
//
// Stateless; main-loop thread only.
#pragma once

#include "platform/core/Json.h"

#include <string>

namespace qzv {

class Application;

class PushToken {
 public:
  // The device's token, else the fallback of the build settings.
  static std::string current(Application& app);
  // The token registration for `record`: {"uid": its "user_id", "token": current()}.
  static Json registrationFor(Application& app, const Json& record);
};

}  // namespace qzv
