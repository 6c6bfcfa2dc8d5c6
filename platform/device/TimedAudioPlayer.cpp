/*
 * Simulates playback with two main-loop timers. While playing, the position is position_ plus the
 * time since playingSince_; stop() folds that sum back into position_, so a later play() resumes
 * there. endRepeat() rewinds and either calls play() again, which reports a start for each repeat,
 * or reports the finish.
 */
#include "platform/device/TimedAudioPlayer.h"

#include <algorithm>
#include <chrono>

namespace qzv {

TimedAudioPlayer::TimedAudioPlayer(MainLoop& loop, double durationSeconds)
    : loop_(loop), duration_(std::max(durationSeconds, 0.0)) {}

// Both timers call back into this object, so they must not outlive it.
TimedAudioPlayer::~TimedAudioPlayer() { cancelTimers(); }

double TimedAudioPlayer::currentTime() const {
  if (!playing_) return position_;
  double elapsed = std::chrono::duration<double>(loop_.now() - playingSince_).count();
  return std::min(position_ + elapsed, duration_);
}

bool TimedAudioPlayer::play() {
  if (playing_) return true;
  playing_ = true;
  playingSince_ = loop_.now();
  if (handlers_.started) handlers_.started();
  progressTimer_ = loop_.every(seconds(0.1), [this] { tick(); });
  endTimer_ = loop_.after(seconds(duration_ - position_), [this] { endRepeat(); });
  return true;
}

void TimedAudioPlayer::stop() {
  if (!playing_) return;
  position_ = currentTime();
  playing_ = false;
  cancelTimers();
}

void TimedAudioPlayer::tick() {
  if (playing_ && handlers_.progressed) handlers_.progressed(currentTime());
}

void TimedAudioPlayer::endRepeat() {
  cancelTimers();
  playing_ = false;
  position_ = 0;
  ++repeatsDone_;
  // With loops_ at 2 the sound plays three times: repeatsDone_ 1 and 2 start it again, 3 finishes.
  // A negative loops_ repeats until stop().
  if (loops_ < 0 || repeatsDone_ <= loops_) {
    play();
    return;
  }
  repeatsDone_ = 0;
  if (handlers_.finished) handlers_.finished(true);
}

void TimedAudioPlayer::cancelTimers() {
  if (progressTimer_) loop_.cancel(progressTimer_);
  if (endTimer_) loop_.cancel(endTimer_);
  progressTimer_ = endTimer_ = 0;
}

}  // namespace qzv
