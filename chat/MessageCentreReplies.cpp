/*
 * Gives reply handlers two checks, the state of the message and then the server's own verdict.
 * Both put the reason for a failure in the board's tip, so the handler need only return on false.
 */
#include "chat/MessageCentreReplies.h"

#include "platform/api/ApiMessage.h"
#include "platform/core/Application.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

bool ownSucceeded(Board& board, const ApiMessage& message) {
  if (!message.sentBy(&board) || !message.settled()) return false;
  ToastCenter& tips = board.app().shared<ToastCenter>();
  if (message.failed()) tips.showMessage(board, "网络错误！");
  if (message.cancelled()) tips.dismiss(board);
  return message.succeeded();
}

bool accepted(Board& board, const Json& msgInfo) {
  // Success leaves the tip untouched here and in ownSucceeded, so the caller has to dismiss or
  // replace it.
  if (textAt(msgInfo, "msg") == "Success") return true;
  board.app().shared<ToastCenter>().showMessage(board, textAt(msgInfo, "msgdetail"));
  return false;
}

}  // namespace qzv
