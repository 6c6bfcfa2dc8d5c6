// What the location screen hands its delegate (the conversation screen)
// when the member sends a place. Main-loop thread only.
#pragma once

#include <string>

namespace qzv {

class LocationViewDelegate {
 public:
  virtual ~LocationViewDelegate() = default;
  virtual void sendLocationLatitude(double latitude, double longitude, const std::string& address) = 0;
};

}  // namespace qzv
