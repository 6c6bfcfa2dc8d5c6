// The full-screen movie page: a dark surface (this machine decodes no movie
// pictures) with the play state in its middle ("正在播放" or "已暂停"); a top
// bar with "完成", the elapsed time, a progress bar and the total time; and
// a play/pause button at the bottom. While the page is on screen the times
// and the bar follow the player's current time every quarter second.
//
// The movie starts playing once the page has come on screen. The page
// closes itself when its player posts "moviePlayerPlaybackDidFinish", and on
// "完成", which stops the player first. A page released while its movie
// plays stops it.
//
// Made with Board::make and shown by BoardMoviePlayerPresenter. Main-loop thread only.
#pragma once

#include "platform/core/MainLoop.h"
#include "platform/device/MoviePlayer.h"
#include "platform/ui/services/ServicePage.h"

#include <memory>
#include <string>

namespace qzv {

class MoviePlayerBoard : public ServicePage {
 public:
  static constexpr double tickSeconds = 0.25;

  MoviePlayerBoard(Application& app, std::shared_ptr<MoviePlayer> player);

  const MoviePlayer& player() const { return *player_; }
  // Closes the page; the player is left as it is. Later calls do nothing.
  void close();

  // A time as the page writes it, in whole seconds: "0:07", "12:05", "1:02:03".
  static std::string clockText(double seconds);

 protected:
  void createViews() override;
  void didAppear() override;
  void willDisappear() override;
  void unload() override;

 private:
  void playPause();
  void showTimes();
  void startTicking();
  void stopTicking();

  std::shared_ptr<MoviePlayer> player_;
  TimerId ticker_ = 0;
};

}  // namespace qzv
