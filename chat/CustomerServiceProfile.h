// The customer-service member as the chat screens show it, from the build
// settings: "service_hxid" (its instant-messaging name, compared in lower
// case), "service_id" (default "100000001") and "service_avatar" (a path on
// the server's host).
// Stateless; main-loop thread only.
#pragma once

#include "platform/core/Json.h"

#include <string>
#include <string_view>

namespace qzv {

class Application;

class CustomerServiceProfile {
 public:
  // The instant-messaging name in lower case.
  static std::string name(Application& app);
  // Whether `chatter` is the customer-service member.
  static bool isServiceChatter(Application& app, std::string_view chatter);
  // The avatar's address: the "server" setting and "service_avatar".
  static std::string avatar(Application& app);
  // {"user_hxid", "user_nick": "客服", "user_id", "user_imgs": [{"img_url": avatar}]}.
  static Json profile(Application& app);
};

}  // namespace qzv
