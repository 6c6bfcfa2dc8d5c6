// The prologue every reply handler of the message-centre boards shares
// (own replies only; no tip left standing):
//   ownSucceeded: true for a succeeded message `board` sent; for one of its
//   failed messages the tip becomes "网络错误！", for a cancelled one the tip
//   is dismissed; false for anything else (sending, or not the board's).
//   accepted: true when the kept "msgInfo" says "Success"; otherwise the tip
//   shows its "msgdetail".
// Free functions; main-loop thread only.
#pragma once

#include "platform/core/Json.h"

namespace qzv {

class ApiMessage;
class Board;

bool ownSucceeded(Board& board, const ApiMessage& message);
bool accepted(Board& board, const Json& msgInfo);

}  // namespace qzv
