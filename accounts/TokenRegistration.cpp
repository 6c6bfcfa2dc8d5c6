#include "accounts/TokenRegistration.h"

#include "accounts/LoginModel.h"
#include "accounts/PushToken.h"
#include "platform/api/ApiMessage.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

void TokenRegistration::send(LoginModel& login, Board& board, const Json& record) {
  pending_ = login.registerToken(PushToken::registrationFor(board.app(), record), &board);
}

bool TokenRegistration::succeeded(Board& board, const ApiMessage& message) {
  if (!pending_ || pending_.get() != &message || !message.settled()) return false;
  pending_.reset();
  auto& tips = board.app().shared<ToastCenter>();
  tips.dismiss(board);
  if (message.failed()) tips.showMessage(board, "登录失败！");
  return message.succeeded();
}

}  // namespace qzv
