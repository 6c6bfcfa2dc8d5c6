// This machine's audio player: it keeps the time of a sound file of known
// duration on the main loop's clock and reports start, progress (every 0.1
// second) and end there. It produces no sound: playback is timing only.
// Made by LocalAudioDevice; owned by the screen; main-loop thread only.
#pragma once

#include "platform/device/AudioPlayer.h"

#include "platform/core/MainLoop.h"

namespace qzv {

class TimedAudioPlayer final : public AudioPlayer {
 public:
  TimedAudioPlayer(MainLoop& loop, double durationSeconds);
  ~TimedAudioPlayer() override;
  TimedAudioPlayer(const TimedAudioPlayer&) = delete;
  TimedAudioPlayer& operator=(const TimedAudioPlayer&) = delete;

  void setHandlers(AudioPlayerHandlers handlers) override { handlers_ = std::move(handlers); }
  void setNumberOfLoops(int loops) override { loops_ = loops; }
  bool prepareToPlay() override { return true; }
  bool play() override;
  void stop() override;
  bool isPlaying() const override { return playing_; }
  double currentTime() const override;
  double duration() const override { return duration_; }

 private:
  void tick();
  void endRepeat();
  void cancelTimers();

  MainLoop& loop_;
  double duration_;
  AudioPlayerHandlers handlers_;
  int loops_ = 0;
  int repeatsDone_ = 0;
  bool playing_ = false;
  double position_ = 0;       // seconds into the repeat when playing started
  TimePoint playingSince_{};  // when play() last started
  TimerId progressTimer_ = 0;
  TimerId endTimer_ = 0;
};

}  // namespace qzv
