/*
 * Checks the address, then makes a player and hands it to the presenter, giving up with false at
 * the first step that is unavailable.
 */
#include "profiles/IntroductionMovie.h"

#include "platform/core/Application.h"
#include "platform/device/MoviePlayback.h"
#include "platform/device/MoviePlayer.h"
#include "platform/device/MoviePlayerPresenter.h"

#include <memory>

namespace qzv {

bool IntroductionMovie::play(Application& app, const std::string& address) {
  if (!address.starts_with("http://") && !address.starts_with("https://")) return false;
  auto* playback = app.find<MoviePlayback>();
  auto* presenter = app.find<MoviePlayerPresenter>();
  if (!playback || !presenter) return false;
  std::shared_ptr<MoviePlayer> player = playback->makePlayer(address);
  if (!player) return false;
  player->prepareToPlay();
  return presenter->present(std::move(player));
}

}  // namespace qzv
