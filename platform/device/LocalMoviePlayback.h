// This machine's movie players (TimedMoviePlayer). Owned by the Application;
// main-loop thread only.
#pragma once

#include "platform/device/MoviePlayback.h"

namespace qzv {

class Application;

class LocalMoviePlayback final : public MoviePlayback {
 public:
  explicit LocalMoviePlayback(Application& app) : app_(app) {}
  std::unique_ptr<MoviePlayer> makePlayer(const std::string& address) override;

 private:
  Application& app_;
};

}  // namespace qzv
