// One movie player model: the content address, prepare, play, stop, and the
// end of playback, which is posted on the Application's notification centre
// as "moviePlayerPlaybackDidFinish" with the player as object and the user
// info {"reason": "ended" | "playbackError", "error": text}. The full-screen
// page that shows it belongs to the UI. Made by the MoviePlayback service;
// owned by the screen; main-loop thread only.
#pragma once

#include <string>

namespace qzv {

class MoviePlayer {
 public:
  static constexpr const char* playbackDidFinish = "moviePlayerPlaybackDidFinish";

  virtual ~MoviePlayer() = default;

  virtual const std::string& contentAddress() const = 0;
  // Reads what playing needs; a movie that cannot be played ends with
  // "playbackError" once play() is called.
  virtual void prepareToPlay() = 0;
  virtual void play() = 0;
  // Stops without a finish notification.
  virtual void stop() = 0;
  virtual bool isPlaying() const = 0;
  // Seconds; 0 while unknown.
  virtual double duration() const = 0;
  virtual double currentPlaybackTime() const = 0;
};

}  // namespace qzv
