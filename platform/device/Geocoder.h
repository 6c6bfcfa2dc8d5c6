// Reverse geocoding: the places at a coordinate, nearest first. An
// Application service (app.install<Geocoder>()); main-loop thread only; the
// answer runs on the main loop, once.
#pragma once

#include "platform/device/LocationService.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qzv {

struct Placemark {
  std::string name;
  std::string locality;
  std::string country;
  Coordinate coordinate;
};

// The placemarks, or the error (LocationError::positionUnknown when nothing is near).
using GeocodeAnswer = std::function<void(std::vector<Placemark>, std::optional<LocationError>)>;

class Geocoder {
 public:
  virtual ~Geocoder() = default;
  virtual void reverseGeocode(const Coordinate& coordinate, GeocodeAnswer answer) = 0;
};

}  // namespace qzv
