// One audio player on a local sound file: prepare, play (once, or with
// repeats), stop, and reports of start, progress and end on the main loop.
// Made by the AudioDevice service; the screen that made it owns it, and no
// report arrives after it is gone. Main-loop thread only.
#pragma once

#include <functional>

namespace qzv {

struct AudioPlayerHandlers {
  std::function<void()> started;
  // The position in seconds, about ten times a second while playing.
  std::function<void(double seconds)> progressed;
  // The end of the last repeat (true), or a stop by the player itself on an error (false).
  std::function<void(bool successfully)> finished;
};

class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;

  virtual void setHandlers(AudioPlayerHandlers handlers) = 0;
  // Repeats after the first play: 0 plays once, -1 repeats until stopped.
  virtual void setNumberOfLoops(int loops) = 0;
  virtual bool prepareToPlay() = 0;
  // Plays from the current position. True when playing.
  virtual bool play() = 0;
  // Stops and keeps the position; play() goes on from there.
  virtual void stop() = 0;
  virtual bool isPlaying() const = 0;
  // Seconds into the current repeat.
  virtual double currentTime() const = 0;
  virtual double duration() const = 0;
};

}  // namespace qzv
