// Movie players for screen tests: each one made is kept so the test can end it.
#pragma once

#include "platform/device/MoviePlayback.h"

#include "tests/support/device/FakeMoviePlayer.h"

#include <vector>

namespace qzv::test {

class FakeMoviePlayback final : public MoviePlayback {
 public:
  explicit FakeMoviePlayback(Application& app) : app_(app) {}
  std::unique_ptr<MoviePlayer> makePlayer(const std::string& address) override {
    auto player = std::make_unique<FakeMoviePlayer>(app_, address);
    made.push_back(player.get());
    return player;
  }
  std::vector<FakeMoviePlayer*> made;  // owned by the screens that made them

 private:
  Application& app_;
};

}  // namespace qzv::test
