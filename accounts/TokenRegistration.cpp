/*
 * Remembers the one registration message a board sent, so that it can tell its own reply from
 * another board's on the shared LoginModel.
 */
#include "accounts/TokenRegistration.h"

#include "accounts/LoginModel.h"
#include "accounts/PushToken.h"
#include "platform/api/ApiReply.h"
#include "platform/ui/board/Board.h"

namespace qzv {

ReplyRules TokenRegistration::rules() { return {.failureText = "登录失败！", .handlesRefusals = true}; }

void TokenRegistration::send(LoginModel& login, Board& board, const Json& record) {
  pending_ = login.registerToken(PushToken::registrationFor(board.app(), record), &board);
}

bool TokenRegistration::answers(const ApiReply& reply) {
  // Compares message identity, not content; a second call for the same reply returns false.
  if (!pending_ || pending_.get() != &reply.message()) return false;
  pending_.reset();
  return true;
}

}  // namespace qzv
