// The verification-code button of registration step 4 and recovery step 2:
// its ready look, the waiting state while a code request is out, and the
// 60-second countdown after a code was sent, ticking once a second on the
// main-loop clock ("%i秒后重发" from 59 down to 0, then ready again at the
// 61st tick).
//
// Owned by its board; holds the button weakly and stops its timer when it
// goes away. Main-loop thread only.
#pragma once

#include "platform/core/MainLoop.h"

#include <memory>
#include <optional>

namespace qzv {

class Application;
class Button;

class CodeCountdown {
 public:
  static constexpr int startIndex = 60;

  explicit CodeCountdown(Application& app);
  ~CodeCountdown();
  CodeCountdown(const CodeCountdown&) = delete;
  CodeCountdown& operator=(const CodeCountdown&) = delete;

  // The button it drives (null: none; ticks then change only the count).
  void setButton(const std::shared_ptr<Button>& button);

  // The ready look: "点击发送" in white on "button.png".
  void showReady();
  // A code request goes out: "code-button.png", any countdown stopped, the
  // count back to 60, the button disabled; the title stays until the first tick.
  void startWaiting();
  // The code request was refused: the button may be pressed again at once.
  void refused();
  // The code was sent: the one-second countdown starts (an earlier one stops).
  void startCountdown();
  // Stops the countdown, if one runs.
  void stop();

  // Seconds left; 60 until the countdown starts.
  int index() const { return index_; }
  bool isCounting() const { return timer_.has_value(); }

 private:
  void tick();
  void enable();

  Application& app_;
  std::weak_ptr<Button> button_;
  std::optional<TimerId> timer_;
  int index_ = startIndex;
};

}  // namespace qzv
