// How a board treats the replies of one operation it registered with
// Board::onReply. The defaults are the client's rules: only the board's own
// messages count; a settled one takes down the board's tip; a failure
// shows "网络错误！"; a reply without "msgInfo"/"msg" counts as a failure;
// a refusal ("msg" other than "Success") shows its "msgdetail"; only an
// accepted reply reaches the handler. A board states here what it does
// otherwise:
//
//   onReply(UserController::getLogin, &LoginBoard_iPhone::signedIn, {.failureText = "登录失败！", .keepsLoading = true});
//
// A plain value type.
#pragma once

#include <functional>
#include <string>

namespace qzv {

struct ReplyRules {
  // Shown when the message fails or the reply tells nothing; "网络错误！" when empty.
  std::string failureText;
  // Shown when the board's own message is cancelled; nothing when empty.
  std::string cancelledText;
  // Shown for a refusal instead of its "msgdetail" (which, when empty,
  // gives way to the failure text).
  std::string refusalText;
  // The handler takes refusals too and shows what they need.
  bool handlesRefusals = false;
  // An accepted reply leaves the loading tip up: the handler sends the next request.
  bool keepsLoading = false;
  // The handler also runs for the accepted replies of messages other
  // boards asked for (a board that refreshes from any reply). Tips are
  // only ever shown for the board's own.
  bool anySender = false;
  // The reply is no envelope (an outside endpoint's): every succeeded
  // message reaches the handler, and nothing is shown for the others.
  bool plainReply = false;
  // Runs after the tips when the board's own message was not accepted
  // (failed, cancelled, told nothing, or refused unless handled).
  std::function<void()> whenNotAccepted;
};

}  // namespace qzv
