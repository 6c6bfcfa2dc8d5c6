// A board with a verification-code button, "#codeButton" of its template,
// and the line "#phone" that names where the code goes: registration step 4
// and recovery step 2. It ties the button's CodeCountdown to the board's
// lifecycle (the button is taken when the views are made and shows ready
// whenever the board appears; when the views are deleted the countdown
// stops and the button is let go) and to the replies of the board's code
// requests.
//
// A base class: the derived board declares its own class after this one's
// and handles its own signals (base handlers run first). Main-loop thread only.
#pragma once

#include "accounts/CodeCountdown.h"
#include "platform/ui/board/Board.h"

#include <optional>
#include <string>
#include <string_view>

namespace qzv {

class CodeCountdownBoard : public Board {
 public:
  // The calling code of a calling-code title: what follows its first "(" up
  // to the next ")" (to the end when none follows); "86" for "中国(86)".
  static std::string callingCodeOf(std::string_view countryTitle);

  // Seconds left in the countdown; 60 until it starts.
  int index() const { return countdown_.index(); }

 protected:
  explicit CodeCountdownBoard(Application& app);

  CodeCountdown& countdown() { return countdown_; }
  // "#phone" reads "验证码发送到(+<calling code>)<number>" for the settings
  // "countryTitle" and "regMobile".
  void showCodeDestination();
  // Takes the reply to this board's code request, whose `result` the
  // model read: a failed request shows "网络错误！" and a result other than
  // 1 "发送失败！", and the button may be pressed again; result 1 shows
  // "发送成功！" and starts the countdown, and only then returns true. A
  // message this board did not send, or one out or cancelled, changes nothing.
  bool takeCodeReply(const ApiMessage& message, std::optional<long long> result);

 private:
  CodeCountdown countdown_;
};

}  // namespace qzv
