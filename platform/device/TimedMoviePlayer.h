// This machine's movie player: a local MPEG-4 file plays for the duration in
// its movie header on the main loop's clock, without pictures or sound (there
// is no video decoder here). A remote address is not streamed and a file that
// is missing or not MPEG-4 cannot be played: play() then ends with
// "playbackError" and the reason. Made by LocalMoviePlayback; owned by the
// screen; main-loop thread only.
#pragma once

#include "platform/device/MoviePlayer.h"

#include "platform/core/MainLoop.h"

#include <memory>

namespace qzv {

class Application;

class TimedMoviePlayer final : public MoviePlayer {
 public:
  TimedMoviePlayer(Application& app, std::string address);
  ~TimedMoviePlayer() override;
  TimedMoviePlayer(const TimedMoviePlayer&) = delete;
  TimedMoviePlayer& operator=(const TimedMoviePlayer&) = delete;

  const std::string& contentAddress() const override { return address_; }
  void prepareToPlay() override;
  void play() override;
  void stop() override;
  bool isPlaying() const override { return playing_; }
  double duration() const override { return duration_; }
  double currentPlaybackTime() const override;

 private:
  void finish(const char* reason, const std::string& error);

  Application& app_;
  std::string address_;
  bool prepared_ = false;
  std::string error_;
  double duration_ = 0;
  bool playing_ = false;
  double position_ = 0;
  TimePoint playingSince_{};
  TimerId endTimer_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
