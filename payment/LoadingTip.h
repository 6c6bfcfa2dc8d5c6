// The paying boards' care for a payment's outcome: their loading steps take
// down only the loading tip, and a board coming back on screen shows it
// only when no message of its own shows, so that "交易失败！" or "充值失败!"
// keeps its time over the board the payment page uncovers.
//
// Stateless; main-loop thread only.
#pragma once

namespace qzv {

class ViewController;

class LoadingTip {
 public:
  // Shows the loading tip over `owner` unless a message tip of its own shows.
  static void showUnlessMessage(ViewController& owner);
  // Takes down `owner`'s tip when it is the loading tip.
  static void dismiss(ViewController& owner);
};

}  // namespace qzv
