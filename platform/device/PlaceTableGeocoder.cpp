/*
 * Answers a coordinate by scanning the whole place table, keeping the entries whose reach covers
 * it and sorting them by distance. lookUp() does this work and returns either places or an error;
 * reverseGeocode() posts that result to the application's loop, where it is dropped if the
 * geocoder has been destroyed meanwhile.
 */
#include "platform/device/PlaceTableGeocoder.h"

#include "platform/device/AtomicFile.h"
#include "platform/device/ConfiguredLocationService.h"
#include "platform/device/DeviceFolders.h"

#include "platform/core/Application.h"

#include <algorithm>

namespace qzv {
namespace {

struct Lookup {
  std::vector<Placemark> places;
  std::optional<LocationError> error;
};

Lookup lookUp(const std::filesystem::path& table, const Coordinate& at) {
  auto content = AtomicFile::read(table);
  if (!content) return {{}, LocationError{LocationError::positionUnknown, "no place table: " + content.error(), ""}};
  auto parsed = parseJson(content.value());
  if (!parsed || !parsed->is_array())
    return {{}, LocationError{LocationError::positionUnknown, "place table " + table.string() + " is not a JSON list", ""}};
  std::vector<std::pair<double, Placemark>> near;
  for (const Json& entry : *parsed) {
    const Json* lat = member(entry, "latitude");
    const Json* lon = member(entry, "longitude");
    // One entry without a numeric latitude and longitude is passed over; the rest of the table
    // still counts.
    if (!lat || !lon || !asDouble(*lat) || !asDouble(*lon)) continue;
    Placemark place{textAt(entry, "name"), textAt(entry, "locality"), textAt(entry, "country"),
                    {*asDouble(*lat), *asDouble(*lon)}};
    const Json* radius = member(entry, "radius");
    // An entry with no numeric radius reaches 2000 metres, so it matches at 1500 metres and not at
    // 2500.
    double reach = radius && asDouble(*radius) ? *asDouble(*radius) : 2000.0;
    double distance = distanceMetres(at, place.coordinate);
    if (distance <= reach) near.emplace_back(distance, std::move(place));
  }
  // Only distances are compared, and the stable sort leaves equally distant places in table order.
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Lookup result;
  for (auto& [distance, place] : near) result.places.push_back(std::move(place));
  if (result.places.empty())
    result.error = LocationError{LocationError::positionUnknown, "no known place near this position", ""};
  return result;
}

}  // namespace

PlaceTableGeocoder::PlaceTableGeocoder(Application& app)
    : PlaceTableGeocoder(app, DeviceFolders::of(app).placeTable) {}

PlaceTableGeocoder::PlaceTableGeocoder(Application& app, std::filesystem::path table)
    : app_(app), table_(std::move(table)) {}

void PlaceTableGeocoder::reverseGeocode(const Coordinate& coordinate, GeocodeAnswer answer) {
  // The table is read anew on each call, so a changed file takes effect at the next lookup. The
  // callback owns its copy of the result.
  Lookup result = lookUp(table_, coordinate);
  app_.loop().post([alive = std::weak_ptr<bool>(alive_), answer = std::move(answer), result = std::move(result)] {
    if (!alive.expired() && answer) answer(result.places, result.error);
  });
}

}  // namespace qzv
