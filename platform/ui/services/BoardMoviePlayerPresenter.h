// The full-screen movie page as a screen: shows a MoviePlayerBoard and finds
// it again to close it. Installed by installServicePages; main-loop thread only.
#pragma once

#include "platform/device/MoviePlayerPresenter.h"

#include <memory>
#include <vector>

namespace qzv {

class Application;
class MoviePlayerBoard;

class BoardMoviePlayerPresenter final : public MoviePlayerPresenter {
 public:
  explicit BoardMoviePlayerPresenter(Application& app) : app_(app) {}
  bool present(std::shared_ptr<MoviePlayer> player) override;
  void dismiss(const MoviePlayer& player) override;

 private:
  Application& app_;
  std::vector<std::weak_ptr<MoviePlayerBoard>> pages_;
};

}  // namespace qzv
