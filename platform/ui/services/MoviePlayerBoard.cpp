/*
 * Drives a movie player from a page and keeps the clock, bar and labels in step with it. The timer
 * starts in didAppear() and stops on leaving the screen, closing or unloading; each tick calls
 * showTimes(), as does the play/pause button. The done signal and the player's finish notification
 * both end in close(), which answers the page and so discards the fallback.
 */
#include "platform/ui/services/MoviePlayerBoard.h"

#include "platform/core/Application.h"
#include "platform/ui/view/ProgressBar.h"

#include <cmath>
#include <cstdio>

namespace qzv {

MoviePlayerBoard::MoviePlayerBoard(Application& app, std::shared_ptr<MoviePlayer> player)
    : ServicePage(app), player_(std::move(player)) {
  declareClass("MoviePlayerBoard");
  // Holds the player itself rather than this, so a page that goes unanswered still stops its
  // movie.
  setFallback([player = player_] { player->stop(); });
  handle("MoviePlayerBoard", "done", [this](ViewSignal&) {
    player_->stop();
    // If stop() already closed the page through the notification handler, this second close() does
    // nothing.
    close();
  });
  handle("MoviePlayerBoard", "playPause", [this](ViewSignal&) { playPause(); });
  observe(std::string(MoviePlayer::playbackDidFinish), [this](const Notification& finished) {
    // A payload of another type gives a null poster, and another player's finish fails the pointer
    // comparison; either way the page stays open.
    auto* poster = std::any_cast<MoviePlayer*>(&finished.object);
    if (poster && *poster == player_.get() && !isAnswered()) close();
  });
}

void MoviePlayerBoard::createViews() {
  hideNavigationBar();
  showTimes();
}

void MoviePlayerBoard::didAppear() {
  // Without this check, an appearance after the answer would restart the movie and the timer.
  if (isAnswered()) return;
  if (!player_->isPlaying()) player_->play();
  showTimes();
  startTicking();
}

void MoviePlayerBoard::willDisappear() { stopTicking(); }

void MoviePlayerBoard::close() {
  stopTicking();
  answer({});
}

std::string MoviePlayerBoard::clockText(double seconds) {
  // Negative, infinite or NaN times count as 0 and fractions are cut: 3723.9 becomes 3723, giving
  // 1, 62 % 60 = 2 and 3, written "1:02:03".
  long long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(seconds) : 0;
  char text[32];
  if (whole >= 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  return text;
}

void MoviePlayerBoard::unload() {
  stopTicking();
  ServicePage::unload();
}

void MoviePlayerBoard::playPause() {
  if (isAnswered()) return;
  if (player_->isPlaying()) player_->stop();
  else player_->play();
  showTimes();
}

void MoviePlayerBoard::showTimes() {
  double duration = player_->duration(), elapsed = player_->currentPlaybackTime();
  bool playing = player_->isPlaying();
  query("#elapsed").text(clockText(elapsed));
  query("#duration").text(clockText(duration));
  // A duration of zero leaves the bar empty instead of dividing by zero.
  if (auto* bar = query("#progress").as<ProgressBar>()) bar->setProgress(duration > 0 ? elapsed / duration : 0);
  query("#state").text(playing ? "正在播放" : "已暂停");
  query("#playPause").text(playing ? "暂停" : "播放");
}

void MoviePlayerBoard::startTicking() {
  if (ticker_) return;
  // Stopped in unload(), so the timer never outlives the page.
  ticker_ = app().loop().every(seconds(tickSeconds), [this] { showTimes(); });
}

void MoviePlayerBoard::stopTicking() {
  if (ticker_) app().loop().cancel(ticker_);
  // Zero means no timer, which lets startTicking() start one again.
  ticker_ = 0;
}

}  // namespace qzv
