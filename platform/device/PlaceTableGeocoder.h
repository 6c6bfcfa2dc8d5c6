// This machine's reverse geocoding: a JSON place table (a list of
// {"name", "locality", "country", "latitude", "longitude", "radius"}, the
// radius in metres, 2000 when absent) read from the file of the build setting
// "place_table". A coordinate gets every place within its radius, nearest
// first; none, a missing or a damaged table is an error. Owned by the
// Application; main-loop thread only.
#pragma once

#include "platform/device/Geocoder.h"

#include <filesystem>
#include <memory>

namespace qzv {

class Application;

class PlaceTableGeocoder final : public Geocoder {
 public:
  explicit PlaceTableGeocoder(Application& app);
  PlaceTableGeocoder(Application& app, std::filesystem::path table);
  ~PlaceTableGeocoder() override { *alive_ = false; }
  PlaceTableGeocoder(const PlaceTableGeocoder&) = delete;
  PlaceTableGeocoder& operator=(const PlaceTableGeocoder&) = delete;

  void reverseGeocode(const Coordinate& coordinate, GeocodeAnswer answer) override;

 private:
  Application& app_;
  std::filesystem::path table_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
