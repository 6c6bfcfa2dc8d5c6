// Makes movie players for a local file path, a file:// address or a remote
// address. An Application service (app.install<MoviePlayback>()); main-loop
// thread only.
#pragma once

#include "platform/device/MoviePlayer.h"

#include <memory>
#include <string>

namespace qzv {

class MoviePlayback {
 public:
  virtual ~MoviePlayback() = default;
  virtual std::unique_ptr<MoviePlayer> makePlayer(const std::string& address) = 0;
};

}  // namespace qzv
