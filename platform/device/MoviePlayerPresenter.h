// The full-screen movie page: shows a movie player over whatever the window
// shows, with its controls (elapsed and total time, a progress bar, play and
// pause, "完成"), and plays the movie once the page is on screen. The page
// closes itself when the player posts its finish notification, or when the
// person taps "完成", which stops the player. The UI implements it; tests
// script it. Installed as an Application service
// (app.install<MoviePlayerPresenter>()); main-loop thread only.
#pragma once

#include "platform/device/MoviePlayer.h"

#include <memory>

namespace qzv {

class MoviePlayerPresenter {
 public:
  virtual ~MoviePlayerPresenter() = default;
  // Shows the page for `player`, sliding up; false when there is no screen
  // to show it over.
  virtual bool present(std::shared_ptr<MoviePlayer> player) = 0;
  // Closes the page showing `player`, sliding down; nothing when none does.
  virtual void dismiss(const MoviePlayer& player) = 0;
};

}  // namespace qzv
