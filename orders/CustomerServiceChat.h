// The chat with the service's customer-service member, opened by the claim
// screens once their lookup of its member record came back.
//
// Free of state; main-loop thread only.
#pragma once

#include "platform/core/Json.h"

#include <string>

namespace qzv {

class Application;
class Board;

class CustomerServiceChat {
 public:
  // The customer-service member's instant-messaging name (a build setting).
  static std::string imName(Application& app);
  // Pushes the chat titled "客服" with `user` (its member record) on the
  // stack of `from`.
  static void open(Board& from, const Json& user);
};

}  // namespace qzv
