/*
 * Sorts a board's replies into success, failure and not its concern, so that a handler can go on
 * only when the result is true.
 */
#include "market/OwnReply.h"

#include "platform/api/ApiMessage.h"
#include "platform/core/Application.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

bool ownSuccess(Board& board, ApiMessage& message, const std::function<void()>& onFailure,
                const std::string& failureText) {
  if (!message.sentBy(&board) || !message.settled()) return false;
  if (message.succeeded()) return true;
  if (onFailure) onFailure();
  ToastCenter& tips = board.app().shared<ToastCenter>();
  // The loading tip goes first, so that dismissing cannot take the failure text with it.
  tips.dismiss(board);
  tips.showMessage(board, failureText);
  return false;
}

}  // namespace qzv
