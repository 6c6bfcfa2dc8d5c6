/*
 * Takes a code button through ready, waiting and counting. startWaiting resets the count while
 * startCountdown only starts the timer, so they belong in that order; refused leaves the waiting
 * state without a count. Both starts stop an earlier timer, so at most one runs.
 */
#include "accounts/CodeCountdown.h"

#include "platform/core/Application.h"
#include "platform/ui/view/Button.h"

#include <string>

namespace qzv {

namespace {

constexpr Color countingColor = Color::rgb(197, 92, 239);

}  // namespace

CodeCountdown::CodeCountdown(Application& app) : app_(app) {}

// The timer's callback captures `this`, so it must not outlast the object.
CodeCountdown::~CodeCountdown() { stop(); }

void CodeCountdown::setButton(const std::shared_ptr<Button>& button) { button_ = button; }

void CodeCountdown::showReady() {
  if (auto button = button_.lock()) {
    button->setTitle("点击发送");
    button->setTitleColor(Color::white(1));
    button->setBackgroundImage(ImageRef::bundle("button.png"));
  }
}

void CodeCountdown::startWaiting() {
  stop();
  index_ = startIndex;
  if (auto button = button_.lock()) {
    button->setBackgroundImage(ImageRef::bundle("code-button.png"));
    button->setEnabled(false);
  }
}

void CodeCountdown::refused() { enable(); }

void CodeCountdown::startCountdown() {
  stop();
  timer_ = app_.loop().every(seconds(1), [this] { tick(); });
}

void CodeCountdown::stop() {
  if (timer_) app_.loop().cancel(*timer_);
  timer_.reset();
}

void CodeCountdown::tick() {
  // Tested before the decrement: the tick that turns 1 into 0 still shows "0秒后重发", and the next
  // one finds 0 and restores the button.
  if (index_ <= 0) {
    stop();
    showReady();
    enable();
    return;
  }
  --index_;
  if (auto button = button_.lock()) {
    button->setTitle(std::to_string(index_) + "秒后重发");
    button->setTitleColor(countingColor);
  }
}

void CodeCountdown::enable() {
  if (auto button = button_.lock()) button->setEnabled(true);
}

}  // namespace qzv
