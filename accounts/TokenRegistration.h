// The push-token registration that a board sends once the server has
// accepted the member (the sign-in board and the last registration step,
// which may both be on the sign-in stack and observe the same LoginModel).
// Both register its reply with `rules` and go on only for the registration
// sent here: a failure shows "登录失败！"; a refusal still counts, the
// member being accepted already.
//
// Owned by its board. Main-loop thread only.
#pragma once

#include "platform/api/ApiResponder.h"
#include "platform/core/Json.h"
#include "platform/ui/board/ReplyRules.h"

namespace qzv {

class ApiReply;
class Board;
class LoginModel;

class TokenRegistration {
 public:
  TokenRegistration() = default;
  TokenRegistration(const TokenRegistration&) = delete;
  TokenRegistration& operator=(const TokenRegistration&) = delete;

  // How the boards register the reply of the registration.
  static ReplyRules rules();

  // Registers the push token for `record` (PushToken::registrationFor)
  // through `login` on behalf of `board`; an earlier registration no longer counts.
  void send(LoginModel& login, Board& board, const Json& record);

  // Whether `reply` answers the registration sent here; forgets it then.
  bool answers(const ApiReply& reply);

 private:
  ApiMessagePtr pending_;
};

}  // namespace qzv
