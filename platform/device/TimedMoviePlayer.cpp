/*
 * Plays a movie by the clock: prepareToPlay() settles once either a duration or an error, and
 * play() then arms a timer for the remaining time or reports the error. Both outcomes reach the
 * app through finish() as a playbackDidFinish notification. stop() keeps the reached position for
 * the next play() and posts nothing.
 */
#include "platform/device/TimedMoviePlayer.h"

#include "platform/device/Mpeg4File.h"

#include "platform/core/Application.h"

#include <algorithm>
#include <chrono>

namespace qzv {
namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

TimedMoviePlayer::TimedMoviePlayer(Application& app, std::string address) : app_(app), address_(std::move(address)) {}

TimedMoviePlayer::~TimedMoviePlayer() {
  *alive_ = false;
  if (endTimer_) app_.loop().cancel(endTimer_);
}

void TimedMoviePlayer::prepareToPlay() {
  if (prepared_) return;
  // Set before the checks so that a failure is settled too; a later play() does not look at the
  // file again.
  prepared_ = true;
  if (startsWith(address_, "http://") || startsWith(address_, "https://")) {
    error_ = "remote movies are not streamed on this machine: " + address_;
    return;
  }
  std::string path = startsWith(address_, "file://") ? address_.substr(7) : address_;
  if (auto mpeg4 = Mpeg4File::check(path); !mpeg4) {
    error_ = mpeg4.error();
    return;
  }
  auto length = Mpeg4File::duration(path);
  if (!length) {
    error_ = length.error();
    return;
  }
  duration_ = length.value();
}

void TimedMoviePlayer::play() {
  prepareToPlay();
  if (playing_) return;
  if (!error_.empty()) {
    // Posted so that play() returns before the failure is reported. The destructor does not cancel
    // the posted task, so it checks alive_ before using this object.
    app_.loop().post([this, alive = std::weak_ptr<bool>(alive_)] {
      if (!alive.expired()) finish("playbackError", error_);
    });
    return;
  }
  playing_ = true;
  playingSince_ = app_.now();
  endTimer_ = app_.loop().after(seconds(duration_ - position_), [this] {
    // State is reset before finish(), so a play() made in answer to the notification starts again
    // from 0.
    endTimer_ = 0;
    playing_ = false;
    position_ = 0;
    finish("ended", "");
  });
}

void TimedMoviePlayer::stop() {
  if (!playing_) return;
  position_ = currentPlaybackTime();
  playing_ = false;
  app_.loop().cancel(endTimer_);
  endTimer_ = 0;
}

double TimedMoviePlayer::currentPlaybackTime() const {
  if (!playing_) return position_;
  return std::min(duration_, position_ + std::chrono::duration<double>(app_.now() - playingSince_).count());
}

void TimedMoviePlayer::finish(const char* reason, const std::string& error) {
  Json info = {{"reason", reason}};
  if (!error.empty()) info["error"] = error;
  app_.notifications().post(playbackDidFinish, static_cast<MoviePlayer*>(this), std::move(info));
}

}  // namespace qzv
