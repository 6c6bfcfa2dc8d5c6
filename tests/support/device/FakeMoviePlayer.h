// A movie player for screen tests: plays until the test ends it, then posts
// the finish notification like the real player.
#pragma once

#include "platform/device/MoviePlayer.h"

#include "platform/core/Application.h"

namespace qzv::test {

class FakeMoviePlayer final : public MoviePlayer {
 public:
  FakeMoviePlayer(Application& app, std::string address) : app_(app), address_(std::move(address)) {}

  const std::string& contentAddress() const override { return address_; }
  void prepareToPlay() override { prepared = true; }
  void play() override { playing_ = true; }
  void stop() override { playing_ = false; }
  bool isPlaying() const override { return playing_; }
  double duration() const override { return 8.0; }
  double currentPlaybackTime() const override { return 0; }

  // Ends playback with "ended", or "playbackError" when `error` is given.
  void end(const std::string& error = {}) {
    playing_ = false;
    Json info = {{"reason", error.empty() ? "ended" : "playbackError"}};
    if (!error.empty()) info["error"] = error;
    app_.notifications().post(playbackDidFinish, static_cast<MoviePlayer*>(this), info);
  }
  bool prepared = false;

 private:
  Application& app_;
  std::string address_;
  bool playing_ = false;
};

}  // namespace qzv::test
