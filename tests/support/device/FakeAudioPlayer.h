// A player for screen tests: counts plays and ends when the test says.
#pragma once

#include "platform/device/AudioPlayer.h"

namespace qzv::test {

class FakeAudioPlayer final : public AudioPlayer {
 public:
  // `gone`, when given, counts the player's end.
  explicit FakeAudioPlayer(int* gone = nullptr) : gone_(gone) {}
  ~FakeAudioPlayer() override {
    if (gone_) ++*gone_;
  }
  double length = 1.0;
  void setHandlers(AudioPlayerHandlers handlers) override { handlers_ = std::move(handlers); }
  void setNumberOfLoops(int loops) override { loops_ = loops; }
  bool prepareToPlay() override { return true; }
  bool play() override {
    playing_ = true;
    ++plays;
    if (handlers_.started) handlers_.started();
    return true;
  }
  void stop() override { playing_ = false; }
  bool isPlaying() const override { return playing_; }
  double currentTime() const override { return 0; }
  double duration() const override { return length; }
  // The clip ends, as the device would report it.
  void end(bool successfully = true) {
    playing_ = false;
    if (handlers_.finished) handlers_.finished(successfully);
  }
  int plays = 0;
  int loops() const { return loops_; }

 private:
  int* gone_ = nullptr;
  AudioPlayerHandlers handlers_;
  bool playing_ = false;
  int loops_ = 0;
};

}  // namespace qzv::test
