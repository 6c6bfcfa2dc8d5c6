// The push-token registration that a board sends once the server has
// accepted the member (the sign-in board and the last registration step,
// which may both be on the sign-in stack and observe the same LoginModel),
// and the start of its reply that both handle alike: only the reply to the
// registration sent here counts; it takes down the board's tips and, when
// the registration did not reach the server, shows "登录失败！".
//
// Owned by its board. Main-loop thread only.
#pragma once

#include "platform/api/ApiResponder.h"
#include "platform/core/Json.h"

namespace qzv {

class Board;
class LoginModel;

class TokenRegistration {
 public:
  TokenRegistration() = default;
  TokenRegistration(const TokenRegistration&) = delete;
  TokenRegistration& operator=(const TokenRegistration&) = delete;

  // Registers the push token for `record` (PushToken::registrationFor)
  // through `login` on behalf of `board`; an earlier registration no longer counts.
  void send(LoginModel& login, Board& board, const Json& record);

  // False, doing nothing, unless `message` is the settled reply to the
  // registration sent here. Otherwise forgets it, dismisses `board`'s tips,
  // shows "登录失败！" when it failed (nothing when it was cancelled) and
  // returns whether it succeeded.
  bool succeeded(Board& board, const ApiMessage& message);

 private:
  ApiMessagePtr pending_;
};

}  // namespace qzv
