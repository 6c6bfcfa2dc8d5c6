// Reverse geocoding for screen tests: the scripted placemarks or error.
#pragma once

#include "platform/device/Geocoder.h"

#include "platform/core/Application.h"

namespace qzv::test {

class FakeGeocoder final : public Geocoder {
 public:
  explicit FakeGeocoder(Application& app) : app_(app) {}

  std::vector<Placemark> places = {{"上海市黄浦区人民大道200号", "上海市", "中国", {31.2304, 121.4737}}};
  // While set, the answer carries this error and an empty list, whatever places holds.
  std::optional<LocationError> error;

  void reverseGeocode(const Coordinate& coordinate, GeocodeAnswer answer) override {
    asked.push_back(coordinate);
    // The answer comes from the loop, never from inside this call. Places and error are copied
    // now, so changing the script afterwards affects later requests only.
    app_.loop().post([answer = std::move(answer), places = error ? std::vector<Placemark>{} : places, error = error] {
      answer(places, error);
    });
  }
  std::vector<Coordinate> asked;

 private:
  Application& app_;
};

}  // namespace qzv::test
