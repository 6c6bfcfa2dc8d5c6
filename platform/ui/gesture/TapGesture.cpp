/*
 * Counts quick, short touches until the required number is reached, then recognises at once or,
 * with a rival set by requireToFail(), after a delay. A touch that does not complete the count
 * ends as failed, while count_ and lastUp_ carry the sequence to the next one.
 */
#include "platform/ui/gesture/TapGesture.h"

#include "platform/core/Application.h"

namespace qzv {

TapGesture::TapGesture(Application& app, Action action, int tapsRequired)
    : GestureRecognizer(std::move(action)), app_(app), taps_(std::max(1, tapsRequired)) {}

TapGesture::~TapGesture() { app_.loop().cancel(pending_); }

void TapGesture::began(const Touch& touch) {
  // With a lift at 1.0 s, a touch starting at 1.2 s continues the count and one at 1.4 s starts
  // over.
  if (count_ > 0 && touch.startTime - lastUp_ >= seconds(doubleTapSeconds)) count_ = 0;
}

void TapGesture::ended(const Touch& touch) {
  if (touch.travel() > slop || touch.time - touch.startTime > seconds(maximumPressSeconds)) {
    count_ = 0;
    setState(GestureState::failed);
    return;
  }
  lastUp_ = touch.time;
  if (++count_ < taps_) {
    setState(GestureState::failed);  // waits for the next tap, which begins afresh
    return;
  }
  count_ = 0;
  auto other = mustFail_.lock();
  if (!other) {
    lastRecognized_ = touch.time;
    setState(GestureState::recognized);
    return;
  }
  // Recognised later, unless the other one recognises in the meantime.
  TimePoint up = touch.time;
  std::weak_ptr<bool> alive = alive_;
  app_.loop().cancel(pending_);
  pending_ = app_.loop().after(seconds(doubleTapSeconds), [this, alive, up] {
    if (alive.expired()) return;
    pending_ = 0;
    auto rival = mustFail_.lock();
    // Both recognisers can see the same last lift, so the rival's time may equal `up`; an equal
    // time must count as recognised meanwhile.
    if (rival && rival->lastRecognized_ >= up) return;
    lastRecognized_ = up;
    setState(GestureState::recognized);
  });
  setState(GestureState::failed);
}

}  // namespace qzv
