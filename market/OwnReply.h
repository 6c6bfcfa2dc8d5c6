// The first step of a board's reply handler under the client's reply rules:
// a board acts only on the messages it sent or asked a model for, and a
// message of its own that failed or was cancelled takes the board's loading
// tip away and shows `failureText` ("网络错误！" unless the screen names its
// own), after `onFailure` has ended what the board was waiting in (the
// refresh and load-more states).
//
// Free function; main-loop thread only.
#pragma once

#include <functional>
#include <string>

namespace qzv {

class ApiMessage;
class Board;

// True for a succeeded message of `board`'s own; false for every other
// message and state (after the failure handling above for its own).
bool ownSuccess(Board& board, ApiMessage& message, const std::function<void()>& onFailure = {},
                const std::string& failureText = "网络错误！");

}  // namespace qzv
