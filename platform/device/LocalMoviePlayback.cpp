/*
 * Makes a new timed player for each call, which the caller then owns.
 */
#include "platform/device/LocalMoviePlayback.h"

#include "platform/device/TimedMoviePlayer.h"

namespace qzv {

std::unique_ptr<MoviePlayer> LocalMoviePlayback::makePlayer(const std::string& address) {
  return std::make_unique<TimedMoviePlayer>(app_, address);
}

}  // namespace qzv
