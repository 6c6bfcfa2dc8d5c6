// A board with a verification-code button, "#codeButton" of its template,
// and the line "#phone" that names where the code goes: registration step 4
// and recovery step 2. It ties the button's CodeCountdown to the board's
// lifecycle (the button is taken when the views are made and shows ready
// whenever the board appears; when the views are deleted the countdown
// stops and the button is let go) and to the replies of the board's code
// requests.
//
// A base class: the derived board declares its own class after this one's
// and calls this class's createViews, willAppear and deleteViews first when
// it overrides them. Main-loop thread only.
#pragma once

#include "accounts/CodeCountdown.h"
#include "platform/ui/board/Board.h"

#include <string>
#include <string_view>

namespace qzv {

class CodeCountdownBoard : public Board {
 public:
  static constexpr std::string_view declaredClass = "CodeCountdownBoard";
  // The calling code of a calling-code title: what follows its first "(" up
  // to the next ")" (to the end when none follows); "86" for "中国(86)".
  static std::string callingCodeOf(std::string_view countryTitle);

  // Seconds left in the countdown; 60 until it starts.
  int index() const { return countdown_.index(); }

 protected:
  explicit CodeCountdownBoard(Application& app);

  void createViews() override;
  void willAppear() override;
  void deleteViews() override;

  CodeCountdown& countdown() { return countdown_; }
  // "#phone" reads "验证码发送到(+<calling code>)<number>" for the settings
  // "countryTitle" and "regMobile".
  void showCodeDestination();
  // Registers the reply of the board's code request `operation`: a failed
  // request shows "网络错误！" and a "result" other than 1 "发送失败！", and
  // the button may be pressed again; result 1 shows "发送成功！", starts
  // the countdown and then runs `sent`.
  void onCodeReply(const OperationName& operation, ReplyHandler sent = {});

 private:
  CodeCountdown countdown_;
};

}  // namespace qzv
